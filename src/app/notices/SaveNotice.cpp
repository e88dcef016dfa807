/*
 * Builds a hidden toast on its own persistent canvas and shows it when the preference store stops
 * saving, then again when saving is back. Update polls the store each frame and moves _told
 * forward from Nothing to Unavailable to Available, never back, which limits each message to once.
 * Show sets the text and icon and runs a single animation that ends by hiding the toast. That
 * hidden state is also what lets the second message follow the first.
 */
#include "app/notices/SaveNotice.h"

#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {

namespace {

constexpr Vector2 ToastSize{960, 168};
constexpr float ToastTop = 196;   // under the game's top bar, whose buttons stay in sight
constexpr float SlideFrom = 36;   // it comes down this far while it fades in
constexpr float IconSize = 76;
constexpr Color ToastColor{0.10f, 0.09f, 0.20f, 0.94f};

}  // namespace

// Build runs only for a newly made notice, so a repeated call does not stack a second toast on the
// canvas.
SaveNotice& SaveNotice::Install() {
    if (SaveNotice* existing = FindObjectOfType<SaveNotice>(true)) return *existing;
    Canvas& canvas = UiFactory::ScreenCanvas(SceneManager::Get().PersistentScene(), "SaveNoticeCanvas", SortingOrder);
    auto& notice = canvas.GetGameObject().AddComponent<SaveNotice>();
    notice.Build();
    return notice;
}

void SaveNotice::Build() {
    const UiSkin& skin = UiSkin::Get();
    // The corner radius is half the height, 84 of 168, which gives the toast fully round ends.
    RectTransform& toast = UiFactory::Panel(GetTransform(), "SaveNoticeToast", ToastSize, ToastColor,
                                            ToastSize.y * 0.5f);
    // Anchored and pivoted at the top centre, so the negative y measures down from the top edge of
    // the screen to the top of the toast.
    toast.SetAnchors({0.5f, 1}, {0.5f, 1});
    toast.SetPivot({0.5f, 1});
    toast.SetAnchoredPosition({0, -ToastTop});
    auto& group = toast.GetGameObject().AddComponent<CanvasGroup>();
    // A message, not a control: taps go to what is under it.
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);

    Text& icon = UiFactory::Icon(toast, "SaveNoticeIcon", "sync_problem", IconSize, skin.palette.gold);
    RectOf(icon.GetGameObject()).SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(icon.GetGameObject()).SetAnchoredPosition({skin.metrics.padding + IconSize * 0.5f, 0});

    // The label starts after the left padding, the icon's 76 and one spacing. It stretches with
    // the toast, less 12 above and below, which leaves 144 of the 168 for wrapped text.
    const float textLeft = skin.metrics.padding + IconSize + skin.metrics.spacing;
    Text& label = UiFactory::Label(toast, "SaveNoticeText", "", TextStyle::Body, skin.palette.textOnPrimary,
                                   TextAnchor::MiddleLeft, true);
    label.SetWrapping(true);
    RectTransform& labelRect = RectOf(label.GetGameObject());
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetOffsetMin({textLeft, 12});
    labelRect.SetOffsetMax({-skin.metrics.padding, -12});

    _toast = &toast.GetGameObject();
    _group = &group;
    _icon = &icon;
    _label = &label;
    toast.GetGameObject().SetActive(false);
}

bool SaveNotice::IsShown() const { return _toast && _toast->IsActiveSelf(); }

void SaveNotice::Update() {
    const PreferenceStore& store = PreferenceStore::Main();
    // A store that is in memory only is not expected to save, so there is nothing to warn about.
    if (store.Condition() == StoreCondition::MemoryOnly) return;
    // An incident counts even if the store is saving again by now, so a short failure between two
    // frames is still told.
    if (_told == Told::Nothing && (!store.IsSaving() || store.Incidents() > 0)) {
        _told = Told::Unavailable;
        // Waits until the warning has faded, because Show would otherwise replace it before it
        // could be read. A full showing lasts 0.3 + 4 + 0.3 = 4.6 seconds.
        Show(UnavailableKey, "sync_problem", false);
    } else if (_told == Told::Unavailable && store.IsSaving() && !IsShown()) {
        _told = Told::Available;
        Show(AvailableKey, "check_circle", true);
    }
}

void SaveNotice::Show(std::string_view key, std::string_view icon, bool good) {
    if (!_toast || !_group || !_label || !_icon) return;
    _shownKey = std::string(key);
    // The notice can come before any screen has asked for the strings; the label follows their load.
    if (!Localization::IsTableLoaded(LocalizedText::kGeneralTable))
        Localization::LoadTableAsync(LocalizedText::kGeneralTable, {});
    LocalizedText::Bind(*_label, _shownKey);
    _icon->SetIcon(icon);
    _icon->SetColor(good ? UiSkin::Get().palette.success : UiSkin::Get().palette.gold);

    RectTransform& rect = RectOf(*_toast);
    const Vector2 rest{0, -ToastTop};
    // Starts at y -196 + 36 = -160, above its resting place, and slides down to -196 during the
    // fade in.
    rect.SetAnchoredPosition({rest.x, rest.y + SlideFrom});
    _group->SetAlpha(0.0f);
    _toast->SetActive(true);

    // The closures hold Refs and test them, since a tween may still be stepped when its object is
    // gone.
    const Ref<CanvasGroup> group = _group;
    const auto fade = [group](float to) {
        return Tweens::Float([group] { return group ? group->Alpha() : 0.0f; },
                             [group](float a) {
                                 if (group) group->SetAlpha(a);
                             },
                             to, FadeSeconds);
    };
    const Ref<GameObject> toast = _toast;
    // An earlier run is stopped first, or two sequences would drive the same alpha and the old
    // one's last callback would hide the new message.
    _animation.Kill();
    _animation = Tweens::Sequence();
    _animation.Append(fade(1.0f));
    _animation.Join(Tweens::AnchorPos(rect, rest, FadeSeconds).SetEase(Ease::OutBack));
    _animation.AppendInterval(HoldSeconds);
    _animation.Append(fade(0.0f));
    _animation.AppendCallback([toast] {
        if (toast) toast->SetActive(false);
    });
    _animation.SetUpdate(true).SetTarget(*_toast);
}

// The animation targets objects of this notice, so it ends with it.
void SaveNotice::OnDestroy() { _animation.Kill(); }

}  // namespace jigsaw
