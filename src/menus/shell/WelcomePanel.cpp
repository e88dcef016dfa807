/*
 * Builds the dialog once in code and reuses it for each offer. Build creates the widgets, gives
 * the panel references to them and switches the root off; Show writes the offer's data, resets the
 * continue button and opens the popup. The buttons are bound only while the component is enabled.
 * Continue sends the texture name and difficulty stored by Show to the loading controller.
 */
#include "menus/shell/WelcomePanel.h"

#include <fmt/format.h>

#include "core/PopupAnimation.h"
#include "gameplay/screens/PopupParts.h"
#include "menus/loading/LoadingImageController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Slider.h"

namespace jigsaw {

namespace {

constexpr Vector2 kCardSize{900, 1400};
constexpr float kPictureSide = 600;


}  // namespace

WelcomePanel& WelcomePanel::Build(Transform& parent, LoadingImageController* loading) {
    const UiPalette& p = UiSkin::Get().palette;
    GameObject& root = PopupParts::Root(parent, "WelcomePanel");
    // FaderButton fills this pointer in, as Card does with cardGroup; both are dereferenced in
    // animation.Setup, so the helpers must run before it.
    CanvasGroup* fader = nullptr;
    Button& faderButton = PopupParts::FaderButton(root.GetTransform(), "WelcomeFader", fader);
    // The fader gets no handler here and does not react to taps, which leaves closing to the
    // buttons on the card.
    faderButton.SetInteractable(false);
    CanvasGroup* cardGroup = nullptr;
    RectTransform& card = PopupParts::Card(root.GetTransform(), "WelcomeCard", kCardSize, cardGroup);
    PopupParts::Medallion(card, "extension", p.primary, kCardSize.y);
    Text& title = UiFactory::LocalizedLabel(card, "WelcomeTitle", "menu_welcome_title", TextStyle::Title, p.textPrimary,
                                   TextAnchor::MiddleCenter, true);
    RectOf(title).SetSizeDelta({800, 90});
    RectOf(title).SetAnchoredPosition({0, 500});
    Text& subtitle = UiFactory::LocalizedLabel(card, "WelcomeSubtitle", "menu_welcome_subtitle", TextStyle::Body,
                                      p.textSecondary);
    RectOf(subtitle).SetSizeDelta({800, 60});
    RectOf(subtitle).SetAnchoredPosition({0, 425});

    // At 600 + 24 = 624 units the frame is wider than the picture centred in it by 12 on each
    // side.
    RectTransform& frame = UiFactory::Panel(card, "WelcomePictureFrame", {kPictureSide + 24, kPictureSide + 24},
                                            p.track, 36, false);
    frame.SetAnchoredPosition({0, 90});
    GameObject& pictureObject = root.GetScene().CreateUIObject("WelcomePicture", &frame);
    RectOf(pictureObject.GetTransform()).SetSizeDelta({kPictureSide, kPictureSide});
    Image& picture = pictureObject.AddComponent<Image>();
    picture.SetRaycastTarget(false);

    // A placeholder until Show binds the real counts.
    Text& count = UiFactory::Label(card, "WelcomePiecesCount", "0/0", TextStyle::Heading, p.textPrimary,
                                   TextAnchor::MiddleRight, true);
    RectOf(count).SetSizeDelta({240, 70});
    RectOf(count).SetAnchoredPosition({180, -280});
    Text& piecesIcon = UiFactory::Icon(card, "WelcomePiecesIcon", "extension", 60, p.primary);
    RectOf(piecesIcon).SetAnchoredPosition({-280, -280});
    Text& piecesLabel = UiFactory::LocalizedLabel(card, "WelcomePiecesLabel", "menu_welcome_pieces", TextStyle::Body,
                                         p.textSecondary, TextAnchor::MiddleLeft);
    RectOf(piecesLabel).SetSizeDelta({360, 70});
    RectOf(piecesLabel).SetAnchoredPosition({-60, -280});
    Slider& slider = UiFactory::ProgressBar(card, "WelcomeProgress", 620, 0, p.success);
    RectOf(slider).SetAnchoredPosition({0, -350});

    Button& continueButton = UiFactory::Localize(PopupParts::IconTextButton(card, "WelcomeContinueButton", "play_arrow", "",
                                                                            ButtonStyle::Success, {620, 140}, -470),
                                                 "menu_continue");
    // Both children are found by name and may be null, so the panel's references are set only if
    // they exist, and later uses test them.
    Transform* continueLabel = continueButton.GetTransform().Find("Label");
    Transform* continueGlyph = continueButton.GetTransform().Find("Icon");
    // The spinner sits inside the button, hidden, because Continue shows it in place of the label
    // and glyph.
    RectTransform& spinner = UiFactory::LoadingCircle(continueButton.GetTransform(), "WelcomeLoading", 80, p.textOnPrimary);
    spinner.GetGameObject().SetActive(false);
    Button& more = UiFactory::Localize(
        UiFactory::TextButton(card, "WelcomeMorePuzzlesButton", "", ButtonStyle::Light, {620, 110}), "game_more_puzzles");
    RectOf(more).SetAnchoredPosition({0, -615});
    Button& close = UiFactory::IconButton(card, "WelcomeCloseButton", "close", ButtonStyle::Light, 100);
    // Anchored to the card's top-right corner, so the negative offsets move the button inwards.
    RectOf(close).SetAnchors({1, 1}, {1, 1});
    RectOf(close).SetAnchoredPosition({-70, -70});

    auto& animation = root.AddComponent<PopupAnimation>();
    animation.Setup(card, *cardGroup, *fader);
    WelcomePanel& panel = root.AddComponent<WelcomePanel>();
    panel.continueBtn = &continueButton;
    panel.closeBtn = &close;
    panel.morePuzzlesBtn = &more;
    panel.puzzlesCountText = &count;
    panel.puzzlesSlider = &slider;
    panel.puzzleImage = &picture;
    panel.loadingImage = &spinner.GetGameObject();
    if (continueLabel != nullptr) panel.continueText = &continueLabel->GetGameObject();
    if (continueGlyph != nullptr) panel.continueIcon = &continueGlyph->GetGameObject();
    panel._popupAnimation = &animation;
    panel._loadingImageController = loading;
    // Switched off only after all references are set. The next activation runs OnEnable, which
    // needs the three button references to bind them.
    root.SetActive(false);
    return panel;
}

void WelcomePanel::Show(const std::string& textureName, int difficulty, int progress, const TexturePtr& texture,
                        int allPieces, int readyPieces) {
    // Kept because Continue takes no arguments and reads the puzzle from these two fields.
    _textureName = textureName;
    _difficulty = difficulty;
    if (puzzlesCountText) {
        // The placed pieces come first: readyPieces 12 and allPieces 36 are passed as "12" and
        // "36", and the localised pattern arranges them.
        LocalizedText::Bind(*puzzlesCountText, "menu_count_of")
            .SetArguments({std::to_string(readyPieces), std::to_string(allPieces)});
    }
    if (puzzleImage) puzzleImage->SetTexture(texture);
    // The value goes to the slider unscaled and is not derived from the piece counts, so the
    // caller has to pass figures that agree.
    if (puzzlesSlider) puzzlesSlider->SetValue(static_cast<float>(progress));
    // Undoes what Continue did to the button; without this a dialog shown again would open with
    // the spinner running and no label.
    if (loadingImage) loadingImage->SetActive(false);
    if (continueText) continueText->SetActive(true);
    if (continueIcon) continueIcon->SetActive(true);
    if (_popupAnimation) _popupAnimation->Show();
    else GetGameObject().SetActive(true);
}

void WelcomePanel::Hide() {
    if (_popupAnimation) _popupAnimation->Hide();
    else GetGameObject().SetActive(false);
}

// Also false when the panel itself is active but one of its parents is not.
bool WelcomePanel::IsShown() const { return GetGameObject().IsActiveInHierarchy(); }

// Close and "more puzzles" share one handler. Each activation adds the bindings anew and OnDisable
// clears them, so reopening the dialog does not make one tap fire twice.
void WelcomePanel::OnEnable() {
    _bindings.Add(continueBtn, *this, &WelcomePanel::Continue);
    _bindings.Add(closeBtn, *this, &WelcomePanel::Hide);
    _bindings.Add(morePuzzlesBtn, *this, &WelcomePanel::Hide);
}

void WelcomePanel::OnDisable() { _bindings.Clear(); }

// The button changes to its loading look before the request goes out. The dialog is not hidden
// here, and a missing controller is only logged.
void WelcomePanel::Continue() {
    if (loadingImage) loadingImage->SetActive(true);
    if (continueText) continueText->SetActive(false);
    if (continueIcon) continueIcon->SetActive(false);
    if (!_loadingImageController) {
        Log::Warning("WelcomePanel: no loading controller to continue {}", _textureName);
        return;
    }
    _loadingImageController->ContinueButton(_textureName, _difficulty);
}

}  // namespace jigsaw
