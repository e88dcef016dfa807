#include "gameplay/screens/InGameScreens.h"

#include <string>
#include <string_view>

#include "gameplay/screens/LoseScreen.h"
#include "gameplay/screens/MessageScreen.h"
#include "gameplay/screens/NoInternetConnectionScreen.h"
#include "gameplay/screens/PausePanel.h"
#include "core/PopupAnimation.h"
#include "gameplay/screens/PopupParts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/skin/SkinTextures.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "services/analytics/AnalyticScreen.h"

namespace jigsaw {

namespace {

const UiSkin& Skin() { return UiSkin::Get(); }

Text& Body(Transform& parent, std::string name, std::string_view text, float y, Vector2 size) {
    Text& body = UiFactory::Label(parent, std::move(name), text, TextStyle::Body, Skin().palette.textSecondary);
    body.SetWrapping(true);
    PopupParts::R(body).SetSizeDelta(size);
    PopupParts::R(body).SetAnchoredPosition({0, y});
    return body;
}

// One settings row: icon and label placed by a layout (switched on only to align the icons), a
// switch on the right.
Toggle& SwitchRow(RectTransform& block, std::string toggleName, std::string_view icon, std::string_view label, float y,
                  PausePanelControls& controls) {
    const UiPalette& p = Skin().palette;
    RectTransform& row = UiFactory::Node(block, toggleName + "Row", {460, 110});
    row.SetAnchors({0, 0.5f}, {0, 0.5f});
    row.SetPivot({0, 0.5f});
    row.SetAnchoredPosition({40, y});
    auto& layout = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    layout.SetSpacing(28);
    layout.SetChildAlignment(TextAnchor::MiddleLeft);
    layout.SetChildControlSize(false, false);
    layout.SetChildForceExpand(false, false);
    Text& glyph = UiFactory::Icon(row, "Icon", icon, 72, p.primary);
    UiFactory::Label(row, "Label", label, TextStyle::Heading, p.textPrimary, TextAnchor::MiddleLeft, true);
    layout.SetEnabled(false);
    controls.horizontalLayouts.push_back(&layout);
    controls.iconImages.push_back(&glyph.GetTransform());
    Toggle& toggle = UiFactory::Switch(block, std::move(toggleName), true);
    toggle.GetRectTransform().SetAnchors({1, 0.5f}, {1, 0.5f});
    toggle.GetRectTransform().SetPivot({1, 0.5f});
    toggle.GetRectTransform().SetAnchoredPosition({-40, y});
    return toggle;
}

// What every popup card here starts with: a root, a dimmer (a button when tappable), the card with its
// medallion and title, and the animation between them. Objects are named from prefix: prefix + "Fader"
// (or "FaderButton"), "Panel" and "Title".
struct PopupCard {
    GameObject& root;
    RectTransform& card;
    PopupAnimation& animation;
    Button* faderButton = nullptr;  // only for a tappable dimmer
};

PopupCard BuildPopupCard(Transform& parent, std::string rootName, const std::string& prefix, Vector2 size,
                         std::string_view icon, Color color, std::string_view title, float titleY,
                         bool tappableDimmer = false) {
    GameObject& root = PopupParts::Root(parent, std::move(rootName));
    CanvasGroup* fader = nullptr;
    Button* faderButton = nullptr;
    if (tappableDimmer) {
        faderButton = &PopupParts::FaderButton(root.GetTransform(), prefix + "FaderButton", fader);
    } else {
        fader = &UiFactory::Fader(root.GetTransform(), prefix + "Fader");
    }
    CanvasGroup* view = nullptr;
    RectTransform& card = PopupParts::Card(root.GetTransform(), prefix + "Panel", size, view);
    PopupParts::Medallion(card, icon, color, size.y);
    Text& heading = UiFactory::Label(card, prefix + "Title", title, TextStyle::Title, Skin().palette.textPrimary);
    PopupParts::R(heading).SetAnchoredPosition({0, titleY});
    auto& animation = root.AddComponent<PopupAnimation>();
    animation.Setup(card, *view, *fader);
    return {root, card, animation, faderButton};
}

}  // namespace

PausePanel& InGameScreens::BuildPausePanel(Transform& parent) {
    const UiSkin& skin = Skin();
    const UiPalette& p = skin.palette;
    GameObject& root = PopupParts::Root(parent, "PausePanel");
    PausePanelControls c;
    CanvasGroup* dimmer = nullptr;
    c.exitBackgroundButton = &PopupParts::FaderButton(root.GetTransform(), "PauseExitBackgroundButton", dimmer);

    constexpr Vector2 size{880, 1240};
    RectTransform& card = UiFactory::Panel(root.GetTransform(), "PauseCard", size, p.surface, skin.metrics.radiusLarge);
    card.SetAnchoredPosition({0, -40});
    PopupParts::Medallion(card, "pause", p.primary, size.y);
    Text& title = UiFactory::Label(card, "PauseTitle", "Paused", TextStyle::Title, p.textPrimary);
    PopupParts::R(title).SetAnchoredPosition({0, 400});

    Text& time = UiFactory::Label(card, "PausePlayTimeText", "00:00:00", TextStyle::Heading, p.primaryDark,
                                  TextAnchor::MiddleCenter, true);
    PopupParts::R(time).SetSizeDelta({300, 70});
    PopupParts::R(time).SetAnchoredPosition({30, 310});
    Text& clock = UiFactory::Icon(time.GetTransform(), "Icon", "schedule", 56, p.textSecondary);
    PopupParts::R(clock).SetAnchors({0, 0.5f}, {0, 0.5f});
    PopupParts::R(clock).SetAnchoredPosition({-30, 0});
    c.playTimeText = &time;

    RectTransform& block = UiFactory::Panel(card, "PauseSettings", {760, 290}, p.surfaceAlt, skin.metrics.radiusMedium,
                                            false);
    block.SetAnchoredPosition({0, 110});
    c.soundToggle = &SwitchRow(block, "PauseSoundToggle", "volume_up", "Sound", 70, c);
    c.musicToggle = &SwitchRow(block, "PauseMusicToggle", "music_note", "Music", -70, c);

    c.continueButton = &PopupParts::IconTextButton(card, "PauseContinueButton", "play_arrow", "Continue", ButtonStyle::Success,
                                       {680, 140}, -140);
    c.restartButton = &PopupParts::IconTextButton(card, "PauseRestartButton", "replay", "Restart", ButtonStyle::Secondary,
                                      {680, 140}, -310);
    c.exitButton = &PopupParts::IconTextButton(card, "PauseExitButton", "home", "Home", ButtonStyle::Secondary, {680, 140}, -480);
    Button& close = UiFactory::IconButton(card, "PauseCloseButton", "close", ButtonStyle::Secondary, 96);
    PopupParts::R(close).SetAnchors({1, 1}, {1, 1});
    PopupParts::R(close).SetAnchoredPosition({-70, -70});
    c.closeButton = &close;

    auto& analytics = root.AddComponent<AnalyticScreen>();
    analytics.SetScreenType(MonitoringScreen::pause);
    auto& panel = root.AddComponent<PausePanel>();
    panel.Setup(c);
    root.SetActive(false);
    return panel;
}

MessageScreen& InGameScreens::BuildMessageScreen(Transform& parent) {
    const UiPalette& p = Skin().palette;
    const PopupCard popup =
        BuildPopupCard(parent, "MessageScreen", "Message", {860, 700}, "info", p.accent, "Oops!", 170, true);
    Text& message = Body(popup.card, "MessageText", "", 20, {720, 180});
    message.SetColor(p.textPrimary);
    Button& ok = UiFactory::TextButton(popup.card, "MessageMainButton", "OK", ButtonStyle::Primary, {480, 140});
    PopupParts::R(ok).SetAnchoredPosition({0, -200});
    Button& cancel = UiFactory::IconButton(popup.card, "MessageCancelButton", "close", ButtonStyle::Secondary, 96);
    PopupParts::R(cancel).SetAnchors({1, 1}, {1, 1});
    PopupParts::R(cancel).SetAnchoredPosition({-70, -70});

    auto& screen = popup.root.AddComponent<MessageScreen>();
    screen.Setup(ok, cancel, *popup.faderButton, message, popup.animation);
    popup.root.SetActive(false);
    return screen;
}

NoInternetConnectionScreen& InGameScreens::BuildNoInternetConnectionScreen(Transform& parent) {
    const PopupCard popup = BuildPopupCard(parent, "NoInternetConnectionScreen", "NoInternet", {860, 700}, "wifi_off",
                                           Skin().palette.danger, "No connection", 170);
    Body(popup.card, "NoInternetMessage", "Please check your internet connection and try again.", 20, {720, 180});
    Button& retry = PopupParts::IconTextButton(popup.card, "NoInternetTryAgainButton", "refresh", "Try again",
                                               ButtonStyle::Primary, {560, 140}, -200);
    auto& screen = popup.root.AddComponent<NoInternetConnectionScreen>();
    screen.Setup(retry, popup.animation);
    popup.root.SetActive(false);
    return screen;
}

LoseScreen& InGameScreens::BuildLoseScreen(Transform& parent) {
    const PopupCard popup = BuildPopupCard(parent, "LoseScreen", "Lose", {860, 860}, "timer_off", Skin().palette.danger,
                                           "Time's up!", 250);
    Body(popup.card, "LoseMessage", "The clock beat you this time. Give the puzzle another go?", 110, {720, 180});
    Button& restart = PopupParts::IconTextButton(popup.card, "LoseRestartButton", "replay", "Try again",
                                                 ButtonStyle::Success, {620, 140}, -100);
    Button& exit = PopupParts::IconTextButton(popup.card, "LoseExitButton", "home", "Home", ButtonStyle::Secondary,
                                              {620, 140}, -270);
    auto& screen = popup.root.AddComponent<LoseScreen>();
    screen.Setup(restart, exit, popup.animation);
    popup.root.SetActive(false);
    return screen;
}

}  // namespace jigsaw
