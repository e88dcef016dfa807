/*
 * Ties a tile's scene objects to one catalogue entry and keeps the two in step while the tile is
 * recycled. UpdateViews binds an entry and either shows its picture at once or puts up the default
 * one and asks TexturesController for the real one. That picture comes back through
 * OnTextureLoaded, directly or by event, and AddLoadedTextureToCollection then stores it on the
 * entry and refreshes progress, lock and special-piece badge. The picture lives on the shared
 * entry, not on the tile, and taps and message bubbles are refused until it is there. Event
 * handlers reach hidden and rebound tiles too, so they check that the tile is active and, for
 * textures, that the name still matches.
 */
#include "menus/tiles/PuzzleItemView.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/catalogue/TextureType.h"
#include "content/special/SpecialPieceController.h"
#include "content/special/SpecialPuzzlePieceState.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "core/EventDispatchController.h"
#include "menus/list/PuzzleScrollBaseViewHolder.h"
#include "menus/list/PuzzleViewsScrollAdapter.h"
#include "core/BottomMenuItem.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/core/Image.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "services/analytics/MonitoringActions.h"
#include "services/i18n/LocalizedManager.h"

namespace jigsaw {

// The view points into the static string, so it holds only until a later call refills that string
// after a change of Localization::Revision(). Use it at once and don't store it.
std::string_view PuzzleItemView::ProgressPattern() {
    static int revision = -1;
    static std::string pattern;
    if (revision != Localization::Revision()) {
        pattern = LocalizedManager::GetLocalizedString("menu_tile_progress");
        revision = Localization::Revision();
    }
    return pattern;
}

// Returns a copy, so the text stays valid if the cached messages change later.
std::string PuzzleItemView::SpecialPieceMessage(bool hasProgress) {
    const std::string& cached = hasProgress ? LocalizedManager::msgPieceNotFound : LocalizedManager::msgFindPiece;
    if (!cached.empty()) return cached;
    return LocalizedManager::GetLocalizedString(hasProgress ? "msg_special_piece_not_found" : "msg_special_piece_find");
}

namespace {

// Skips a missing part and a part already in the wanted state, so callers can pass optional parts
// unchecked and rebinding a row causes no needless activation work.
void SetActive(const Ref<GameObject>& go, bool on) {
    if (go && go->IsActiveSelf() != on) go->SetActive(on);
}

// name + suffix in a stack buffer: the store reads by string_view, so a bind allocates no key.
struct KeyBuffer {
    // Keys longer than this are cut: a is copied first, then as much of b as fits. With 150
    // characters in a and 20 in b, size is 160, n is 150 and only 10 characters of b are taken.
    char data[160];
    std::size_t size = 0;
    KeyBuffer(std::string_view a, std::string_view b) {
        size = std::min(a.size() + b.size(), sizeof(data));
        const std::size_t n = std::min(a.size(), sizeof(data));
        std::copy_n(a.data(), n, data);
        std::copy_n(b.data(), size - n, data + n);
    }
    // Points into this object and carries no terminating zero. A temporary KeyBuffer lives to the
    // end of the full expression, so its view may be passed straight into a call but not kept.
    std::string_view View() const { return {data, size}; }
};

}  // namespace

// The holder is kept as a raw pointer, so its root object is kept beside it as a Ref: OnClick
// tests _holderRoot before it touches _holder.
void PuzzleItemView::SetData(Callback callback, PuzzleScrollBaseViewHolder* holder) {
    _puzzleSelectedCallback = std::move(callback);
    _holder = holder;
    _holderRoot = holder != nullptr && holder->root ? &holder->root->GetGameObject() : nullptr;
}

// Sets the rectangle and also the minimum and preferred sizes, so that a layout working from the
// LayoutElement arrives at the same side.
void PuzzleItemView::SetSize(float size) {
    if (auto* rt = dynamic_cast<RectTransform*>(&GetTransform())) rt->SetSizeDelta({size, size});
    if (LayoutElement* e = _parts.layoutElement.Get()) {
        e->SetMinWidth(size);
        e->SetMinHeight(size);
        e->SetPreferredWidth(size);
        e->SetPreferredHeight(size);
    }
}

void PuzzleItemView::ShowPicture(Image* image, const TexturePtr& texture) const {
    if (image == nullptr || !texture) return;
    // Crop the centre of the picture to the tile's shape rather than stretch it.
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // A zero or negative aspect counts as square, which also keeps the division by aspect below
    // valid.
    const float aspect = _parts.previewAspect > 0 ? _parts.previewAspect : 1.0f;
    Rect region{0, 0, w, h};
    // The longer direction is trimmed equally at both ends. At aspect 1 an 800 x 600 picture gives
    // the region (100, 0, 600, 600), and a 600 x 800 one gives (0, 100, 600, 600). An exact match
    // keeps the whole picture.
    if (w / h > aspect) region = Rect((w - h * aspect) * 0.5f, 0, h * aspect, h);
    else if (w / h < aspect) region = Rect(0, (h - w / aspect) * 0.5f, w, w / aspect);
    image->SetTexture(texture, region);
    image->SetColor(Color::White());
}

// Goes through ShowPicture, so the default is cropped like a real picture. Without a default
// texture the image is left as it is.
void PuzzleItemView::ShowDefaultPreview(Image* image) const {
    if (image == nullptr) return;
    if (_parts.defaultPreviewTexture) ShowPicture(image, _parts.defaultPreviewTexture);
}

// A null entry turns the tile off: the button stops responding and the object is hidden. _model is
// replaced first, so whatever runs from here on already sees the new entry.
void PuzzleItemView::BindEntryBasics(const ModelPtr& entry) {
    _model = entry;
    const bool has = entry != nullptr;
    if (Button* b = _parts.button.Get()) {
        b->SetInteractable(has);
        // Scripts and tests tap a tile by its picture's name.
        if (has && b->GetGameObject().Name() != entry->Name) b->GetGameObject().SetName(entry->Name);
    }
    // Must come before a texture is asked for: OnTextureLoaded ignores an inactive tile, so a
    // picture that is ready at once would be lost.
    if (GetGameObject().IsActiveSelf() != has) GetGameObject().SetActive(has);
    if (has && _parts.textTitle) _parts.textTitle->SetText(entry->Title);
}

void PuzzleItemView::UpdateViews(const ModelPtr& entry) {
    BindEntryBasics(entry);
    if (!entry) return;
    if (entry->Texture) {
        AddLoadedTextureToCollection(entry->Texture);
    } else {
        // A recycled tile still shows the previous entry's state. The badges are put away here and
        // come back in RefreshProgressAndLock once the picture has arrived.
        ShowDefaultPreview(_parts.previewImage.Get());
        SetActive(_parts.lockView, false);
        SetActive(_parts.progressView, false);
        SetActive(_parts.finishedView, false);
        SetActive(_parts.costView, false);
        // The picture may be delivered inside this call. The entry then has its texture, and the
        // check on the next line leaves the "unavailable" band hidden.
        TryLoadTexture(entry->Name, IsBigTexture());
        RefreshPictureUnavailable();
    }
    // Needed for an entry without a picture, whose badge would otherwise keep the last entry's
    // look. After a picture was added it merely repeats the refresh.
    SpecialPuzzlePieceUpdateView();
}

// A texture that is ready takes the same path as a downloaded one, with the same checks. With a
// null result nothing happens here, and the tile relies on the TextureDownloaded event.
void PuzzleItemView::TryLoadTexture(std::string_view name, bool big) {
    TexturesController* textures = TexturesController::Instance();
    if (textures == nullptr) return;
    if (TexturePtr ready = textures->TryLoadTexture(name, big)) OnTextureLoaded(std::string(name), big, std::move(ready));
}

// Matching by name drops a late download meant for the entry this tile showed before it was
// recycled. The base tile takes small pictures only, so a big one of the same name is refused.
bool PuzzleItemView::AcceptsTexture(const std::string& name, bool big) const {
    return !big && _model && _model->Name == name;
}

// Called for each texture reported to the listening tiles, not just for this tile's own, so most
// of the work is in the filter.
void PuzzleItemView::OnTextureLoaded(std::string name, bool big, TexturePtr texture) {
    if (!IsActiveAndEnabled() || !AcceptsTexture(name, big) || !texture) return;
    AddLoadedTextureToCollection(std::move(texture));
}

void PuzzleItemView::OnTextureFailed(std::string name, bool big, bool) {
    if (IsActiveAndEnabled() && AcceptsTexture(name, big)) RefreshPictureUnavailable();
}

// Shows the band only when there is an entry, it has no picture, and the controller reports that
// picture in this tile's size as unavailable. In other cases it hides the band.
void PuzzleItemView::RefreshPictureUnavailable() {
    const TexturesController* textures = TexturesController::Instance();
    ShowPictureUnavailable(textures != nullptr && _model && !_model->Texture &&
                           textures->IsTextureUnavailable(_model->Name, IsBigTexture()));
}

bool PuzzleItemView::IsPictureUnavailableShown() const { return _unavailableView && _unavailableView->IsActiveSelf(); }

// A dimmed band across the default picture with a broken-picture icon and the label.
void PuzzleItemView::ShowPictureUnavailable(bool unavailable) {
    // Nothing is built just to be hidden, and without a preview image there is nowhere to put the
    // band. Once built, it is reused by switching it on and off.
    if (!_unavailableView && (!unavailable || !_parts.previewImage)) return;
    if (!_unavailableView) {
        RectTransform& band = UiFactory::Node(_parts.previewImage->GetTransform(), "PictureUnavailable");
        // The anchors cover the middle 40 % of the picture's height: on a 400 high preview the
        // band is 160 high.
        band.SetAnchors({0, 0.3f}, {1, 0.7f});
        band.SetSizeDelta({0, 0});
        auto& dim = band.GetGameObject().AddComponent<Image>();
        dim.SetColor(Color(0.12f, 0.10f, 0.22f, 0.6f));
        // The band and its label are no raycast targets, so they don't take the taps meant for the
        // tile's button.
        dim.SetRaycastTarget(false);
        Text& icon = UiFactory::Icon(band, "Icon", "broken_image", 56, Color::White());
        static_cast<RectTransform&>(icon.GetTransform()).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        static_cast<RectTransform&>(icon.GetTransform()).SetAnchoredPosition({0, 26});
        Text& label = UiFactory::Label(band, "Label", "", TextStyle::Caption, Color::White());
        static_cast<RectTransform&>(label.GetTransform()).Stretch(12, 8, 12, 0);
        static_cast<RectTransform&>(label.GetTransform()).SetAnchors({0, 0}, {1, 0.5f});
        label.SetRaycastTarget(false);
        label.SetWrapping(true);
        LocalizedText::Bind(label, PictureUnavailableKey);
        _unavailableView = &band.GetGameObject();
    }
    SetActive(_unavailableView, unavailable);
}

// Also runs on rebinding an entry that already has its picture, which is how a reused row gets
// fresh progress and badges.
void PuzzleItemView::AddLoadedTextureToCollection(TexturePtr texture) {
    if (!_model) return;
    ShowPictureUnavailable(false);
    // Set before the badge refresh at the end, because ShowSpecialPieceMessage refuses an entry
    // without a texture.
    _model->Texture = texture;
    ShowPicture(_parts.previewImage.Get(), texture);
    // The stored current difficulty, or 0 when there is none. Above 0, the progress is read under
    // the save key for that difficulty. At 0 the key stays the plain name and the entry's Progress
    // is left as it was.
    const int d = PreferenceStore::Main().GetInt(KeyBuffer(_model->Name, Constants::ADD_CURRENT_DIFF).View(), 0);
    std::string key = _model->Name;
    if (d > 0) {
        key = Constants::GetSaveKey(_model->Name, d);
        _model->Progress = PreferenceStore::Main().GetInt(KeyBuffer(key, Constants::ADD_PROGRESS).View(), 0);
    }
    // Comes before SpecialPuzzlePieceUpdateView, which picks the badge's look from the entry's
    // SpecialPuzzlePieceState.
    SpecialPieceController::UpdateState(*_model, key);
    RefreshProgressAndLock();
    SpecialPuzzlePieceUpdateView();
}

// Uses _model unchecked, so callers must have an entry bound. At progress 0 both progress views
// are hidden, at 1 to 99 only the percentage shows, and from 100 on the finished mark shows beside
// it.
void PuzzleItemView::RefreshProgressAndLock() {
    const bool locked = !_model->IsUnlocked;
    SetActive(_parts.lockView, locked);
    const int progress = _model->Progress;
    SetActive(_parts.progressView, progress > 0);
    SetActive(_parts.finishedView, progress >= 100);
    if (progress > 0 && _parts.progressText) {
        // The pattern ("{0}%") is the language's; filling it in a buffer keeps a row's bind free of allocation.
        const std::string_view pattern = ProgressPattern();
        const std::size_t marker = pattern.find("{0}");
        char buffer[64];
        fmt::format_to_n_result<char*> out{buffer, 0};
        // The limit of 48 makes the result fit the buffer: 45 characters around the marker plus at
        // most 11 for an int come to 56 of 64. A longer pattern, or one without the marker, falls
        // back to the plain form. For progress 42, "{0}%" splits into an empty prefix, 42 and "%",
        // giving "42%".
        if (marker == std::string_view::npos || pattern.size() > 48) {
            out = fmt::format_to_n(buffer, sizeof(buffer), "{}%", progress);
        } else {
            out = fmt::format_to_n(buffer, sizeof(buffer), "{}{}{}", pattern.substr(0, marker), progress,
                                   pattern.substr(marker + 3));
        }
        // format_to_n writes no terminating zero, so the length is taken from the end pointer it
        // returns.
        _parts.progressText->SetText(std::string_view(buffer, static_cast<std::size_t>(out.out - buffer)));
    }
}

// Once OnPuzzleUnlocked has hidden both views the condition is false again, so later frames cost
// only these few checks.
void PuzzleItemView::LateUpdate() {
    // An entry unlocked elsewhere (an unlock screen, a collection offer) loses its lock before the
    // frame is drawn. Watched here rather than through the entry's Unlocked event: subscribing anew
    // on every bind of a locked picture would allocate while the list scrolls.
    if (_model && _model->IsUnlocked && ((_parts.lockView && _parts.lockView->IsActiveSelf()) ||
                                         (_parts.costView && _parts.costView->IsActiveSelf())))
        OnPuzzleUnlocked();
}

void PuzzleItemView::OnPuzzleUnlocked() {
    SetActive(_parts.lockView, false);
    SetActive(_parts.costView, false);
}

// Until the picture is there a tap opens nothing and only has the connection checked. Otherwise
// the bookkeeping comes first and the callback last.
void PuzzleItemView::OnClick() {
    if (!_model || !_model->Texture) {
        if (TexturesController* textures = TexturesController::Instance()) textures->CheckNoInternet();
        return;
    }
    const BottomMenuItem tab = UserDataStorage::BottomMenuItemActive;
    const bool collection = _model->Type == TextureType::Collection;
    if (collection && tab == BottomMenuItem::Main) MonitoringActions::BtnMainListCollection();
    // _holder may be used only while the row's root exists. Collections are left out, so the
    // remembered index stays that of the last single puzzle opened.
    if (!collection && _holder != nullptr && _holderRoot) UserDataStorage::LastVisitedPuzzleIndex = _holder->ItemIndex;
    if (collection && tab == BottomMenuItem::Collections) MonitoringActions::BtnCollectionsCollection();
    if (_puzzleSelectedCallback) _puzzleSelectedCallback(_model);
}

bool PuzzleItemView::IsMessageShown() const {
    return _parts.specialPieceDialogPunnel && _parts.specialPieceDialogPunnel->IsActiveSelf();
}

// Chooses between three looks: the unfinished badge, perhaps with a bubble, the completed badge
// without one, or no badge at all. Safe to repeat, since SetActive skips states that already hold.
void PuzzleItemView::SpecialPuzzlePieceUpdateView() {
    if (!_model) return;
    const PuzzleItemParts& p = _parts;
    // The badge is all or nothing: if one of these parts is missing, the whole badge is hidden.
    // That covers tiles built without one.
    if (!p.specialPieceRoot || !p.specialPieceButton || !p.specialPieceDialogPunnel || !p.specialPieceMessage ||
        !p.specialPieceComplete || !p.specialPieceNotComplete || !p.specialPanelPieceComplete ||
        !p.specialPanelPieceNotComplete) {
        SetActive(p.specialPieceRoot, false);
        return;
    }
    const auto state = static_cast<SpecialPuzzlePieceState>(_model->SpecialPuzzlePieceState);
    if (state == SpecialPuzzlePieceState::NotStarted || state == SpecialPuzzlePieceState::NotCompleted) {
        SetActive(p.specialPieceRoot, true);
        SetActive(p.specialPieceNotComplete, true);
        SetActive(p.specialPanelPieceNotComplete, true);
        SetActive(p.specialPieceComplete, false);
        SetActive(p.specialPanelPieceComplete, false);
        p.specialPieceMessage->SetText(SpecialPieceMessage(_model->Progress >= 1));
        // The automatic bubble waits while the list moves; SetScrollMove makes up for it when the
        // list comes to rest.
        if (!_scrollMove && SpecialPieceController::ShowAutoMessage) ShowSpecialPieceMessage(true);
    } else if (state == SpecialPuzzlePieceState::Completed) {
        SetActive(p.specialPieceRoot, true);
        SetActive(p.specialPieceComplete, true);
        SetActive(p.specialPanelPieceComplete, true);
        SetActive(p.specialPieceNotComplete, false);
        SetActive(p.specialPanelPieceNotComplete, false);
        HideSpecialPieceMessage();
    } else {
        HideSpecialPieceMessage();
        SetActive(p.specialPieceRoot, false);
    }
}

// Serves both the automatic bubble (withLimit) and a tap on the badge. It does nothing unless the
// entry has its picture and its piece is still to be found.
void PuzzleItemView::ShowSpecialPieceMessage(bool withLimit) {
    if (!_model || !_model->Texture || !_parts.specialPieceDialogPunnel) return;
    const auto state = static_cast<SpecialPuzzlePieceState>(_model->SpecialPuzzlePieceState);
    if (state != SpecialPuzzlePieceState::NotStarted && state != SpecialPuzzlePieceState::NotCompleted) return;
    // Swings the icon from 0 to -40 degrees and back, half a second each way, without end. It
    // starts before the limit is checked, so the icon swings even if the bubble is then refused. A
    // swing already running is left alone.
    if (!_wobbleTween.IsActive() && _parts.specialPieceNotComplete) {
        Ref<GameObject> icon = _parts.specialPieceNotComplete;
        _wobbleTween = Tweens::Value<float>(0.0f, -40.0f, 0.5f, [icon](float z) {
                           if (icon) icon->GetTransform().SetLocalEulerAngles({0, 0, z});
                       })
                           .SetLoops(-1, LoopType::Yoyo)
                           .SetTarget(*icon);
    }
    // Hiding a bubble does not lower the count, and a tap raises it too, so one tapped bubble also
    // uses up the automatic one.
    if (withLimit && SpecialPieceController::CurrentMessagePanelCount > 0) return;
    ++SpecialPieceController::CurrentMessagePanelCount;
    // A second tap while the bubble is up restarts the full display time; the old timer would
    // otherwise close it early.
    _messageTimerTween.Kill();
    SetActive(_parts.specialPieceDialogPunnel, true);
    Ref<PuzzleItemView> self(this);
    _messageTimerTween = Tweens::DelayedCall(_specialPieceMessageTimer, [self] {
                             if (self) self->HideSpecialPieceMessage();
                         }, true)
                             .SetTarget(GetGameObject());
    // The other listening tiles close their bubbles in OnOtherMessageShown. This tile gets the
    // event as well and knows itself by the pointer passed.
    if (EventDispatchController* bus = EventDispatchController::Instance()) bus->DispatchOnShowMessageSpecialPuzzlePiece(this);
}

// Killing the swing leaves the icon at whatever angle it had reached, so the rotation is put back
// to zero. May be called when no bubble is shown.
void PuzzleItemView::HideSpecialPieceMessage() {
    _wobbleTween.Kill();
    if (_parts.specialPieceNotComplete) _parts.specialPieceNotComplete->GetTransform().SetLocalEulerAngles({0, 0, 0});
    _messageTimerTween.Kill();
    SetActive(_parts.specialPieceDialogPunnel, false);
}

void PuzzleItemView::OnOtherMessageShown(PuzzleItemView* view) {
    if (view != this && IsActiveAndEnabled()) HideSpecialPieceMessage();
}

// Each call with false tries the automatic bubble, not just the first after a movement; the limit
// in ShowSpecialPieceMessage stops it from repeating.
void PuzzleItemView::SetScrollMove(bool moving) {
    if (moving) {
        _scrollMove = true;
        return;
    }
    _scrollMove = false;
    if (SpecialPieceController::ShowAutoMessage) ShowSpecialPieceMessage(true);
}

void PuzzleItemView::OnListScrolled(PuzzleViewsScrollAdapter* adapter, double) {
    if (!IsActiveAndEnabled()) return;
    // The value is squared, so 25 means a speed of 5. A speed of exactly 5 still counts as rest,
    // and so does a null adapter.
    const bool moving = adapter != nullptr && adapter->VelocitySquared() > 25.0f;
    SetScrollMove(moving);
}

// Lets go of both holds on the picture, the controller's list and the entry, and falls back to the
// default. The entry stays bound, so a later UpdateViews can load the picture again.
void PuzzleItemView::DestroyTexture() {
    if (!_model) return;
    if (_model->Texture) {
        if (TexturesController* textures = TexturesController::Instance())
            textures->RemoveTextureFromList(_model->Name, IsBigTexture());
    }
    _model->Texture.reset();
    ShowDefaultPreview(_parts.previewImage.Get());
}

void PuzzleItemView::SetParts(PuzzleItemParts parts) {
    // Tiles are made before their parts, so a shown tile starts listening to its buttons here.
    StopListeningToButtons();
    // The listener ids belong to the old buttons, so they had to be removed before this line
    // replaces the references to them.
    _parts = std::move(parts);
    if (IsActiveAndEnabled()) ListenToButtons();
}

// An id of 0 means not subscribed, so repeated calls add no second listener. A button that is
// missing now can still be picked up by a later call.
void PuzzleItemView::ListenToButtons() {
    if (Button* b = _parts.button.Get(); b != nullptr && _clickListener == 0)
        _clickListener = b->onClick.AddListener([this] { OnClick(); });
    if (Button* b = _parts.specialPieceButton.Get(); b != nullptr && _badgeListener == 0)
        _badgeListener = b->onClick.AddListener([this] { ShowSpecialPieceMessage(false); });
}

// The ids are cleared even if a button is already gone, so that ListenToButtons can start afresh
// with new parts.
void PuzzleItemView::StopListeningToButtons() {
    if (Button* b = _parts.button.Get(); b != nullptr && _clickListener != 0) b->onClick.RemoveListener(_clickListener);
    if (Button* b = _parts.specialPieceButton.Get(); b != nullptr && _badgeListener != 0)
        b->onClick.RemoveListener(_badgeListener);
    _clickListener = _badgeListener = 0;
}

// Tiles are recycled (hidden and shown again) all the time while a list scrolls, so they keep their
// subscriptions from the first showing to their end, and handlers skip a hidden tile: subscribing
// on every showing would allocate in the scroll's frames.
void PuzzleItemView::ListenToEvents() {
    EventDispatchController* bus = EventDispatchController::Instance();
    // Showing the tile again on the same bus ends here. If the bus has changed, everything is
    // dropped and subscribed anew.
    if (_listening && _bus.Get() == bus) return;
    // Virtual, so a subclass that overrides it gets to remove its own subscriptions too.
    StopListeningToEvents();
    _listening = true;
    TexturesController::TextureDownloaded.Add(this, &PuzzleItemView::OnTextureLoaded);
    TexturesController::TextureDownloadFailed.Add(this, &PuzzleItemView::OnTextureFailed);
    // Without a bus the texture events still work. _bus stays null, so the next showing after a
    // bus appears fails the check above and subscribes fully.
    if (bus == nullptr) return;
    _bus = bus;
    if (FollowsVerticalList()) bus->OnPuzzleViewsScrollAdapter.Add(this, &PuzzleItemView::OnListScrolled);
    bus->OnUpdateSpecialPuzzlePieceIU.Add(this, &PuzzleItemView::OnSpecialPieceStatesChanged);
    bus->OnShowMessageSpecialPuzzlePiece.Add(this, &PuzzleItemView::OnOtherMessageShown);
}

void PuzzleItemView::StopListeningToEvents() {
    if (!_listening) return;
    _listening = false;
    TexturesController::TextureDownloaded.Remove(this, &PuzzleItemView::OnTextureLoaded);
    TexturesController::TextureDownloadFailed.Remove(this, &PuzzleItemView::OnTextureFailed);
    // Uses the remembered bus, not the current Instance(), because that is where the handlers were
    // added.
    if (EventDispatchController* bus = _bus.Get()) {
        bus->OnPuzzleViewsScrollAdapter.Remove(this, &PuzzleItemView::OnListScrolled);
        bus->OnUpdateSpecialPuzzlePieceIU.Remove(this, &PuzzleItemView::OnSpecialPieceStatesChanged);
        bus->OnShowMessageSpecialPuzzlePiece.Remove(this, &PuzzleItemView::OnOtherMessageShown);
    }
    _bus = nullptr;
}

void PuzzleItemView::OnSpecialPieceStatesChanged() {
    if (IsActiveAndEnabled()) SpecialPuzzlePieceUpdateView();
}

void PuzzleItemView::OnEnable() {
    ListenToButtons();
    ListenToEvents();
}

// The subscriptions stay. _scrollMove must be reset because a hidden tile skips scroll events and
// would miss the list coming to rest, which would hold back its automatic bubble after it is shown
// again.
void PuzzleItemView::OnDisable() {
    HideSpecialPieceMessage();
    _scrollMove = false;
}

// The button and event subscriptions refer to this object by raw pointer, so they must all go
// before it does.
void PuzzleItemView::OnDestroy() {
    StopListeningToButtons();
    StopListeningToEvents();
    // The catalogue outlives the menu: a picture left on its entry would stay decoded for the whole run
    // (the picture cache keeps the recent ones within its limit).
    if (_model) _model->Texture.reset();
}

}  // namespace jigsaw
