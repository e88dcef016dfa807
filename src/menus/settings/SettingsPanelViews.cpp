/*
 * Assembles the settings panel as a tree of scene objects and hands its controls to
 * SettingsManager, which gives them their behaviour. The helpers each add one kind of part, with
 * labels bound to localization keys so the text follows the language; Build places the parts at
 * fixed offsets and collects the controls in a SettingsControls. The dimmer and the card come
 * first because the popup animation needs the canvas groups they fill in, and the panel is
 * deactivated before SettingsManager joins it.
 */
#include "menus/settings/SettingsPanelViews.h"

#include <string>
#include <string_view>

#include "core/PopupAnimation.h"
#include "gameplay/screens/PopupParts.h"
#include "menus/settings/CreditsPanelViews.h"
#include "menus/settings/FitToHeight.h"
#include "menus/settings/SettingsManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/skin/SkinTextures.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "platform/ui/widgets/ToggleGroup.h"
#include "services/analytics/AnalyticScreen.h"

namespace jigsaw {

namespace {

// The y offsets in Build depend on these sizes: rows 150 high at 360 and 190 leave a gap of 20, so
// a changed height means moving the rows below it.
constexpr Vector2 kCardSize{900, 1400};
constexpr Vector2 kRowSize{780, 150};
constexpr Vector2 kSegmentSize{346, 96};
constexpr float kLanguageRowHeight = 240;
constexpr Vector2 kLinkButtonSize{780, 120};
constexpr float kCardMargin = 160;  // the medallion's overhang and some air

using R = PopupParts;

const UiPalette& Palette() { return UiSkin::Get().palette; }

Text& BoundLabel(Transform& parent, std::string name, std::string_view key, TextStyle style, Color color,
                 TextAnchor alignment, bool bold) {
    Text& label = UiFactory::Label(parent, std::move(name), "", style, color, alignment, bold);
    LocalizedText::Bind(label, std::string(key));
    return label;
}

// A soft strip with an icon and a label on the left, centred on the top kRowSize.y of the strip; a
// switch goes on its right end, a wider control under the label.
RectTransform& Row(RectTransform& card, std::string name, std::string_view icon, std::string_view labelKey, float y,
                   float height = kRowSize.y) {
    RectTransform& row = UiFactory::Panel(card, std::move(name), {kRowSize.x, height}, Palette().surfaceAlt,
                                          UiSkin::Get().metrics.radiusMedium, false);
    row.SetAnchoredPosition({0, y});
    // Measured down from the top edge, to match the top anchors below: -75 whatever the row's
    // height, so in the 240-high language row the icon and label stay in the upper part and leave
    // room for the choice.
    const float lineY = -kRowSize.y * 0.5f;
    Text& glyph = UiFactory::Icon(row, "Icon", icon, 64, Palette().primary);
    R::R(glyph).SetAnchors({0, 1}, {0, 1});
    R::R(glyph).SetAnchoredPosition({72, lineY});
    Text& label = BoundLabel(row, "Label", labelKey, TextStyle::Heading, Palette().textPrimary, TextAnchor::MiddleLeft, true);
    R::R(label).SetAnchors({0, 1}, {0, 1});
    R::R(label).SetPivot({0, 0.5f});
    R::R(label).SetSizeDelta({420, 80});
    R::R(label).SetAnchoredPosition({132, lineY});
    return row;
}

Toggle& RowSwitch(RectTransform& row, std::string name) {
    Toggle& toggle = UiFactory::Switch(row, std::move(name), false);
    R::R(toggle).SetAnchors({1, 0.5f}, {1, 0.5f});
    R::R(toggle).SetAnchoredPosition({-111, 0});
    return toggle;
}

// One half of the language choice: a white chip shows under the label of the language in use.
Toggle& LanguageSegment(RectTransform& track, std::string name, std::string_view labelKey, float x, ToggleGroup& group) {
    const float radius = kSegmentSize.y * 0.5f;
    GameObject& go = track.GetGameObject().GetScene().CreateUIObject(std::move(name), &track);
    R::R(go).SetSizeDelta(kSegmentSize);
    R::R(go).SetAnchoredPosition({x, 0});
    auto& hit = go.AddComponent<Image>();
    // Alpha 0 keeps the image invisible while it still gives the toggle its whole segment to be
    // pressed on; the chip's raycast is turned off below so that it does not take those presses.
    hit.SetColor(Color(1, 1, 1, 0));
    GameObject& chip = go.GetScene().CreateUIObject("Chip", &go.GetTransform());
    R::R(chip).Stretch();
    auto& chipImage = chip.AddComponent<Image>();
    chipImage.SetSprite(SkinTextures::RoundedRect(radius));
    chipImage.SetType(Image::Type::Sliced);
    chipImage.SetColor(Palette().surface);
    chipImage.SetRaycastTarget(false);
    Text& label = BoundLabel(go.GetTransform(), "Label", labelKey, TextStyle::Caption, Palette().primaryDark,
                             TextAnchor::MiddleCenter, true);
    R::R(label).Stretch(8, 0, 8, 0);
    auto& toggle = go.AddComponent<Toggle>();
    toggle.SetTargetGraphic(&hit);
    toggle.SetCheckmark(&chipImage);
    // The shared group is what ties the two segments together, so that choosing one language
    // clears the other.
    toggle.SetGroup(&group);
    return toggle;
}

// Pointers to the two toggles, which belong to their scene objects; both come from one call
// because they share a track and a group.
struct LanguageToggles {
    Toggle* english = nullptr;
    Toggle* german = nullptr;
};

LanguageToggles LanguageChoice(RectTransform& row) {
    const float padding = 8;
    // Two segments plus padding: 346 * 2 + 16 = 708 wide and 96 + 16 = 112 high. Centres at -173
    // and 173 then put the segments edge to edge with 8 free around them.
    const Vector2 size{kSegmentSize.x * 2 + padding * 2, kSegmentSize.y + padding * 2};
    RectTransform& track = UiFactory::Panel(row, "SettingsLanguageChoice", size, Palette().track, size.y * 0.5f, false);
    track.SetAnchors({0.5f, 0}, {0.5f, 0});
    // Half the height is added because the offset goes to the track's centre: 24 + 56 = 80 leaves
    // 24 free below it.
    track.SetAnchoredPosition({0, 24 + size.y * 0.5f});
    auto& group = track.GetGameObject().AddComponent<ToggleGroup>();
    const float half = kSegmentSize.x * 0.5f;
    return {&LanguageSegment(track, "SettingsLanguageEnglish", "settings_language_english", -half, group),
            &LanguageSegment(track, "SettingsLanguageGerman", "settings_language_german", half, group)};
}

Button& LinkButton(RectTransform& card, std::string name, std::string_view icon, std::string_view labelKey, float y) {
    Button& button = PopupParts::IconTextButton(card, std::move(name), icon, "", ButtonStyle::Light, kLinkButtonSize, y);
    // The button is made without text and its label is found by name to be bound here; were that
    // child missing, the button would stay but without a caption.
    if (Transform* label = button.GetTransform().Find("Label")) {
        if (auto* text = label->GetGameObject().GetComponent<Text>()) {
            text->SetFontSize(UiFactory::FontSize(TextStyle::Body));
            LocalizedText::Bind(*text, std::string(labelKey));
        }
    }
    return button;
}

}  // namespace

SettingsManager& SettingsPanelViews::Build(Transform& parent) {
    GameObject& root = PopupParts::Root(parent, "SettingsPanel");
    CanvasGroup* fader = nullptr;
    Button& faderButton = PopupParts::FaderButton(root.GetTransform(), "SettingsFader", fader);
    // The dimmer is a button, but taps on it are turned off, so the panel closes by its close
    // button or a call to ClosePanel and not by a tap beside the card.
    faderButton.SetInteractable(false);
    // The medallion stands over the card's top edge; a short (landscape) screen shrinks the whole card.
    RectTransform& holder = UiFactory::Node(root.GetTransform(), "SettingsCardHolder");
    holder.Stretch();
    holder.GetGameObject().AddComponent<FitToHeight>().SetContentHeight(kCardSize.y + 2 * kCardMargin);
    CanvasGroup* cardGroup = nullptr;
    RectTransform& card = PopupParts::Card(holder, "SettingsCard", kCardSize, cardGroup);
    PopupParts::Medallion(card, "settings", Palette().primary, kCardSize.y);
    Text& title = BoundLabel(card, "SettingsTitle", "settings_title", TextStyle::Title, Palette().textPrimary,
                             TextAnchor::MiddleCenter, true);
    R::R(title).SetSizeDelta({700, 90});
    R::R(title).SetAnchoredPosition({0, 510});

    RectTransform& music = Row(card, "SettingsMusicRow", "music_note", "settings_music", 360);
    Toggle& musicToggle = RowSwitch(music, "SettingsMusicToggle");
    RectTransform& sound = Row(card, "SettingsSoundRow", "volume_up", "settings_sound", 190);
    Toggle& soundToggle = RowSwitch(sound, "SettingsSoundToggle");
    RectTransform& language =
        Row(card, "SettingsLanguageRow", "language", "settings_language", -25, kLanguageRowHeight);
    const LanguageToggles languages = LanguageChoice(language);

    Button& privacy = LinkButton(card, "SettingsPrivacyPolicyButton", "privacy_tip", "settings_privacy_policy", -250);
    Button& terms = LinkButton(card, "SettingsTermsButton", "description", "settings_terms", -400);
    Button& credits = LinkButton(card, "SettingsCreditsButton", "photo_camera", "credits_settings_button", -550);
    Button& close = UiFactory::IconButton(card, "SettingsCloseButton", "close", ButtonStyle::Light, 100);
    R::R(close).SetAnchors({1, 1}, {1, 1});
    R::R(close).SetAnchoredPosition({-70, -70});

    auto& animation = root.AddComponent<PopupAnimation>();
    // Card and FaderButton set these two pointers through their last parameter, so both must run
    // before the pointers are dereferenced here.
    animation.Setup(card, *cardGroup, *fader);
    root.AddComponent<AnalyticScreen>().SetScreenType(MonitoringScreen::settings);
    SettingsControls controls;
    controls.backBtn = &close;
    controls.privacyPolicyBtn = &privacy;
    controls.termsBtn = &terms;
    controls.creditsBtn = &credits;
    // Over the settings, which stay open beneath it.
    controls.credits = &CreditsPanelViews::Build(parent);
    controls.musicToggle = &musicToggle;
    controls.soundToggle = &soundToggle;
    controls.englishToggle = languages.english;
    controls.germanToggle = languages.german;
    controls.popupAnimation = &animation;
    // Deactivated before SettingsManager is added, so that the manager has its controls from Setup
    // by the time the panel is first shown.
    root.SetActive(false);
    SettingsManager& panel = root.AddComponent<SettingsManager>();
    panel.Setup(controls);
    return panel;
}

}  // namespace jigsaw
