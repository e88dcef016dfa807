/*
 * Builds the pause panel and three popups as object trees made by the UI factory. Each builder
 * creates the widgets, adds the screen component, hands it the widgets through Setup and switches
 * the root off at the end. The message, no-connection and lost-level popups share BuildPopupCard,
 * while the pause panel lays out its own card and has no popup animation. What the buttons do is
 * not decided here: the screens get their actions later.
 */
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

// key: the string-table entry shown; "" for a text set later.
Text& Body(Transform& parent, std::string name, std::string key, float y, Vector2 size) {
    // An empty key gives a plain label with no string-table entry behind it, so the text a screen
    // sets later is its only content.
    Text& body = key.empty() ? UiFactory::Label(parent, std::move(name), "", TextStyle::Body, Skin().palette.textSecondary)
                             : UiFactory::LocalizedLabel(parent, std::move(name), std::move(key), TextStyle::Body,
                                                         Skin().palette.textSecondary);
    body.SetWrapping(true);
    PopupParts::R(body).SetSizeDelta(size);
    PopupParts::R(body).SetAnchoredPosition({0, y});
    return body;
}

// One settings row: icon and label placed by a layout (switched on only to align the icons), a
// switch on the right.
Toggle& SwitchRow(RectTransform& block, std::string toggleName, std::string_view icon, std::string labelKey, float y,
                  PausePanelControls& controls) {
    const UiPalette& p = Skin().palette;
    // toggleName is copied here because the switch below still needs it; it may be moved from only
    // at that last use.
    RectTransform& row = UiFactory::Node(block, toggleName + "Row", {460, 110});
    // Anchor and pivot are both at the left middle, so x = 40 is the gap from the block's left
    // edge: in a block 760 wide the row covers 40 to 500. The switch mirrors this at the right
    // edge with -40.
    row.SetAnchors({0, 0.5f}, {0, 0.5f});
    row.SetPivot({0, 0.5f});
    row.SetAnchoredPosition({40, y});
    auto& layout = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    layout.SetSpacing(28);
    layout.SetChildAlignment(TextAnchor::MiddleLeft);
    // The layout only positions the icon and label; their sizes stay as the factory made them.
    layout.SetChildControlSize(false, false);
    layout.SetChildForceExpand(false, false);
    Text& glyph = UiFactory::Icon(row, "Icon", icon, 72, p.primary);
    UiFactory::LocalizedLabel(row, "Label", std::move(labelKey), TextStyle::Heading, p.textPrimary, TextAnchor::MiddleLeft,
                              true);
    // Left on, the layout could undo the shared x that PausePanel::AlignIcons gives the icons.
    // That method switches it on for one rebuild and then off again.
    layout.SetEnabled(false);
    // Each row adds one layout and one icon to the controls, so the rows must be built before the
    // controls are passed to PausePanel::Setup.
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
    // Only references are held, so a PopupCard can be a local of the builder while the objects it
    // names live on in the scene.
    GameObject& root;
    RectTransform& card;
    PopupAnimation& animation;
    Button* faderButton = nullptr;  // only for a tappable dimmer
};

// Both branches set fader, and Card sets view, before animation.Setup dereferences them.
// faderButton stays null unless tappableDimmer is true, so a caller may dereference it only after
// asking for one.
PopupCard BuildPopupCard(Transform& parent, std::string rootName, const std::string& prefix, Vector2 size,
                         std::string_view icon, Color color, std::string titleKey, float titleY,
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
    Text& heading =
        UiFactory::LocalizedLabel(card, prefix + "Title", std::move(titleKey), TextStyle::Title, Skin().palette.textPrimary);
    // titleY depends on the card's height: 170 on a card 700 high and 250 on one 860 high both put
    // the title 180 below the top edge (350 - 170 and 430 - 250).
    PopupParts::R(heading).SetAnchoredPosition({0, titleY});
    auto& animation = root.AddComponent<PopupAnimation>();
    animation.Setup(card, *view, *fader);
    return {root, card, animation, faderButton};
}

}  // namespace

// Each widget is stored in the controls as it is made, and Setup takes them all in one call once
// the tree is complete.
PausePanel& InGameScreens::BuildPausePanel(Transform& parent) {
    const UiSkin& skin = Skin();
    const UiPalette& p = skin.palette;
    GameObject& root = PopupParts::Root(parent, "PausePanel");
    PausePanelControls c;
    CanvasGroup* dimmer = nullptr;
    // FaderButton hands back the dimmer's canvas group through its last argument. It is not used
    // further, as this panel has no animation to fade it.
    c.exitBackgroundButton = &PopupParts::FaderButton(root.GetTransform(), "PauseExitBackgroundButton", dimmer);

    // Offsets on the card run from its centre, here from -620 to 620, with y growing upwards.
    constexpr Vector2 size{880, 1240};
    RectTransform& card = UiFactory::Panel(root.GetTransform(), "PauseCard", size, p.surface, skin.metrics.radiusLarge);
    card.SetAnchoredPosition({0, -40});
    PopupParts::Medallion(card, "pause", p.primary, size.y);
    Text& title = UiFactory::LocalizedLabel(card, "PauseTitle", "game_pause_title", TextStyle::Title, p.textPrimary);
    PopupParts::R(title).SetAnchoredPosition({0, 400});

    Text& time = UiFactory::Label(card, "PausePlayTimeText", "00:00:00", TextStyle::Heading, p.primaryDark,
                                  TextAnchor::MiddleCenter, true);
    PopupParts::R(time).SetSizeDelta({300, 70});
    PopupParts::R(time).SetAnchoredPosition({30, 310});
    // The clock is a child of the time text, so it disappears with it when
    // PausePanel::RefreshPlayTime switches the text off.
    Text& clock = UiFactory::Icon(time.GetTransform(), "Icon", "schedule", 56, p.textSecondary);
    PopupParts::R(clock).SetAnchors({0, 0.5f}, {0, 0.5f});
    // The text is 300 wide and centred on 30, so its left edge is at -120 and the clock's centre
    // at -150. With a clock 56 wide the pair covers about -178 to 180, which looks centred on the
    // card.
    PopupParts::R(clock).SetAnchoredPosition({-30, 0});
    c.playTimeText = &time;

    RectTransform& block = UiFactory::Panel(card, "PauseSettings", {760, 290}, p.surfaceAlt, skin.metrics.radiusMedium,
                                            false);
    block.SetAnchoredPosition({0, 110});
    // The block is 290 high and a row 110, so rows at 70 and -70 cover 15 to 125 and -125 to -15.
    // That leaves 30 between them and 20 to the block's edges.
    c.soundToggle = &SwitchRow(block, "PauseSoundToggle", "volume_up", "game_pause_sound", 70, c);
    c.musicToggle = &SwitchRow(block, "PauseMusicToggle", "music_note", "game_pause_music", -70, c);

    // The button's own text is empty because Localize supplies it from the key. The three main
    // buttons are 140 high and 170 apart, which leaves gaps of 30; the lowest ends at -550, inside
    // the card.
    c.continueButton = &UiFactory::Localize(PopupParts::IconTextButton(card, "PauseContinueButton", "play_arrow", "",
                                                                       ButtonStyle::Success, {680, 140}, -140),
                                            "game_pause_continue");
    c.restartButton = &UiFactory::Localize(PopupParts::IconTextButton(card, "PauseRestartButton", "replay", "",
                                                                      ButtonStyle::Secondary, {680, 140}, -310),
                                           "game_pause_restart");
    c.exitButton = &UiFactory::Localize(
        PopupParts::IconTextButton(card, "PauseExitButton", "home", "", ButtonStyle::Secondary, {680, 140}, -480),
        "game_home");
    Button& close = UiFactory::IconButton(card, "PauseCloseButton", "close", ButtonStyle::Secondary, 96);
    // Anchored to the card's top right corner, so the button keeps its place there if the card's
    // size changes. Its centre is 70 in from both edges, which leaves 22 beside a button 96 wide.
    PopupParts::R(close).SetAnchors({1, 1}, {1, 1});
    PopupParts::R(close).SetAnchoredPosition({-70, -70});
    c.closeButton = &close;

    auto& analytics = root.AddComponent<AnalyticScreen>();
    analytics.SetScreenType(MonitoringScreen::pause);
    auto& panel = root.AddComponent<PausePanel>();
    panel.Setup(c);
    // Switched off only after Setup, so the controls are stored by the time a later activation
    // binds them in OnEnable.
    root.SetActive(false);
    return panel;
}

MessageScreen& InGameScreens::BuildMessageScreen(Transform& parent) {
    const UiPalette& p = Skin().palette;
    // The last argument asks for a tappable dimmer; without it popup.faderButton would be null and
    // the dereference in the Setup call below invalid.
    const PopupCard popup =
        BuildPopupCard(parent, "MessageScreen", "Message", {860, 700}, "info", p.accent, "game_message_title", 170, true);
    // No key here, as MessageScreen::Show sets the text for each message.
    Text& message = Body(popup.card, "MessageText", "", 20, {720, 180});
    message.SetColor(p.textPrimary);
    Button& ok = UiFactory::Localize(
        UiFactory::TextButton(popup.card, "MessageMainButton", "", ButtonStyle::Primary, {480, 140}), "game_message_ok");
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
    // No tappable dimmer is requested, so popup.faderButton is null and must not be used here.
    const PopupCard popup = BuildPopupCard(parent, "NoInternetConnectionScreen", "NoInternet", {860, 700}, "wifi_off",
                                           Skin().palette.danger, "game_no_internet_title", 170);
    Body(popup.card, "NoInternetMessage", "game_no_internet_message", 20, {720, 180});
    Button& retry = UiFactory::Localize(PopupParts::IconTextButton(popup.card, "NoInternetTryAgainButton", "refresh", "",
                                                                   ButtonStyle::Primary, {560, 140}, -200),
                                        "game_try_again");
    auto& screen = popup.root.AddComponent<NoInternetConnectionScreen>();
    screen.Setup(retry, popup.animation);
    popup.root.SetActive(false);
    return screen;
}

LoseScreen& InGameScreens::BuildLoseScreen(Transform& parent) {
    // The taller card makes room for two buttons under the message; the lower one, centred at
    // -270, ends at -340 with the card's edge at -430.
    const PopupCard popup = BuildPopupCard(parent, "LoseScreen", "Lose", {860, 860}, "timer_off", Skin().palette.danger,
                                           "game_lose_title", 250);
    Body(popup.card, "LoseMessage", "game_lose_message", 110, {720, 180});
    Button& restart = UiFactory::Localize(PopupParts::IconTextButton(popup.card, "LoseRestartButton", "replay", "",
                                                                     ButtonStyle::Success, {620, 140}, -100),
                                          "game_lose_try_again");
    Button& exit = UiFactory::Localize(PopupParts::IconTextButton(popup.card, "LoseExitButton", "home", "",
                                                                  ButtonStyle::Secondary, {620, 140}, -270),
                                       "game_home");
    auto& screen = popup.root.AddComponent<LoseScreen>();
    // Setup passes widgets only. Until LoseScreen::Connect supplies the actions, a tap just logs a
    // warning.
    screen.Setup(restart, exit, popup.animation);
    popup.root.SetActive(false);
    return screen;
}

}  // namespace jigsaw
