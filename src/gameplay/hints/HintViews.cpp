/*
 * Assembles the widgets of the hint button and the hint screen, then passes pointers to them to
 * the controller through its Setup. Positions are fixed numbers measured from an anchor on the
 * parent. On the screen's card, the upper parts hang from the top edge and the advert button
 * stands on the bottom edge, so when HintScreen shortens the card the gap left by the coin offer
 * closes by itself. The popup is switched off as the last step.
 */
#include "gameplay/hints/HintViews.h"

#include "gameplay/hints/HintButtonController.h"
#include "gameplay/hints/HintScreen.h"
#include "gameplay/screens/PopupParts.h"
#include "core/PopupAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/skin/SkinTextures.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

namespace {

const UiSkin& Skin() { return UiSkin::Get(); }
using P = PopupParts;

// A small disc at the button's top right corner.
RectTransform& CornerDisc(Transform& parent, std::string name, Color color, float size) {
    RectTransform& disc = UiFactory::Node(parent, std::move(name), {size, size});
    disc.SetAnchors({1, 1}, {1, 1});
    // The disc's middle lies a fifth of its size inside the corner. On the default button of 150
    // the disc is 150 * 0.43 = 64.5 wide, so it moves 12.9 left and 12.9 down.
    disc.SetAnchoredPosition({-size * 0.2f, -size * 0.2f});
    auto& image = disc.GetGameObject().AddComponent<Image>();
    image.SetSprite(SkinTextures::Circle(size));
    image.SetColor(color);
    // Keeps the disc from catching taps meant for the button under it.
    image.SetRaycastTarget(false);
    return disc;
}

// Centred across the parent, its middle this far below the parent's top edge, so it stays put when
// the parent's height changes.
void FromTop(RectTransform& rect, float fromTop) {
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    // Y grows upwards, so a distance down from the top edge is negative.
    rect.SetAnchoredPosition({0, -fromTop});
}

}  // namespace

HintButtonController& HintViews::BuildHintButton(Transform& parent, float size) {
    const UiPalette& p = Skin().palette;
    Button& button = UiFactory::IconButton(parent, "HintButton", "lightbulb", ButtonStyle::Accent, size);
    RectTransform& rect = P::R(button);
    rect.SetAnchors({1, 0}, {1, 0});
    // Puts the button 120 in from the parent's right edge and 420 above its bottom edge.
    rect.SetAnchoredPosition({-120, 420});

    // The corner discs keep their proportion to the button.
    const float disc = size * 0.43f;
    RectTransform& counter = CornerDisc(rect, "HintCounter", p.primaryDark, disc);
    Text& count = UiFactory::Label(counter, "HintCounterText", "0", TextStyle::Small, p.textOnPrimary,
                                   TextAnchor::MiddleCenter, true);
    P::R(count).Stretch();
    RectTransform& badge = CornerDisc(rect, "HintPurchaseBadge", p.success, disc);
    UiFactory::Icon(badge, "Icon", "add", disc * 0.75f, p.textOnPrimary);
    RectTransform& disabled = CornerDisc(rect, "HintAdsDisabled", p.textSecondary, disc);
    UiFactory::Icon(disabled, "Icon", "block", disc * 0.7f, p.textOnPrimary);

    // The controller sits on the button's own object, so the scale it sets for the pulse also
    // carries the corner discs, which are children of the button.
    auto& controller = button.GetGameObject().AddComponent<HintButtonController>();
    HintButtonControls c;
    c.hintButton = &button;
    // The counter disc goes with its text.
    c.hintCounterUI = &count;
    c.purchaseView = &badge.GetGameObject();
    c.adsDisabledSprite = &disabled.GetGameObject();
    controller.Setup(c);
    return controller;
}

HintScreen& HintViews::BuildHintScreen(Transform& parent) {
    const UiPalette& p = Skin().palette;
    GameObject& root = P::Root(parent, "HintScreen");
    CanvasGroup* fader = nullptr;
    Button& faderButton = P::FaderButton(root.GetTransform(), "HintScreenFaderButton", fader);
    CanvasGroup* view = nullptr;
    // The coin offer (balance and price) takes this much of the card; without coins the card is shorter.
    constexpr float coinsOfferHeight = 260;
    constexpr Vector2 size{860, 980};
    RectTransform& card = P::Card(root.GetTransform(), "HintScreenPanel", size, view);
    P::Medallion(card, "lightbulb", p.accent, size.y);
    // Pins the medallion's middle to the card's top edge, so it follows that edge when the card
    // gets shorter.
    if (Transform* medallion = card.Find("Medallion")) FromTop(static_cast<RectTransform&>(*medallion), 0);

    Text& title = UiFactory::LocalizedLabel(card, "HintScreenTitle", "game_hint_title", TextStyle::Title, p.textPrimary);
    FromTop(P::R(title), 190);
    // HintScreen binds the same key again in ReadEconomy, this time with the number of hints as
    // its argument.
    Text& body = UiFactory::LocalizedLabel(card, "HintScreenMessage", "game_hint_message", TextStyle::Body,
                                           p.textSecondary);
    body.SetWrapping(true);
    P::R(body).SetSizeDelta({700, 130});
    FromTop(P::R(body), 305);

    RectTransform& offer = UiFactory::Node(card, "HintScreenCoinsOffer", {size.x, coinsOfferHeight});
    // Sets the offer's middle at 420 + 130 - 42 = 508, which puts its top at 378. The wallet, 42
    // below that, is then centred at 420 on the card, and the coins button, 202 below it, at 580.
    FromTop(offer, 420 + coinsOfferHeight / 2 - 42);
    // The player's coins, so the price has something to be weighed against.
    RectTransform& wallet = UiFactory::Panel(offer, "HintScreenWallet", {300, 84}, p.surfaceAlt,
                                             Skin().metrics.radiusMedium, false);
    FromTop(wallet, 42);
    Text& coin = UiFactory::Icon(wallet, "Icon", "monetization_on", 56, p.gold);
    P::R(coin).SetAnchors({0, 0.5f}, {0, 0.5f});
    P::R(coin).SetAnchoredPosition({56, 0});
    Text& balance = UiFactory::Label(wallet, "HintScreenBalanceText", "0", TextStyle::Heading, p.textPrimary,
                                     TextAnchor::MiddleCenter, true);
    // The 90 inset clears the coin icon, which is 56 wide and centred 56 from the left edge, so it
    // ends at 84.
    P::R(balance).Stretch(90, 0, 20, 0);
    Button& coins = P::IconTextButton(offer, "HintScreenCoinsButton", "monetization_on", "", ButtonStyle::Primary,
                                      {620, 140}, 0);
    FromTop(P::R(coins), 202);
    // The button is created with an empty label, which ReadEconomy fills with the price. If no
    // child named Label is found, price stays null and ReadEconomy skips it.
    Text* price = nullptr;
    if (Transform* label = coins.GetTransform().Find("Label")) price = label->GetGameObject().GetComponent<Text>();

    Button& ads = UiFactory::Localize(
        P::IconTextButton(card, "HintScreenAdsButton", "smart_display", "", ButtonStyle::Success, {620, 140}, 0),
        "game_watch_video");
    P::R(ads).SetAnchors({0.5f, 0}, {0.5f, 0});
    // Measured from the bottom edge, so the button moves up with it: its middle is 760 below the
    // top of the full card (980 - 220) and 500 below the top of the short one (720 - 220). That is
    // still clear of the message, which ends at 370.
    P::R(ads).SetAnchoredPosition({0, 220});
    Button& close = UiFactory::IconButton(card, "HintScreenCloseButton", "close", ButtonStyle::Secondary, 96);
    P::R(close).SetAnchors({1, 1}, {1, 1});
    P::R(close).SetAnchoredPosition({-70, -70});

    auto& animation = root.AddComponent<PopupAnimation>();
    // Both groups are dereferenced here; FaderButton and Card fill them in through their last
    // argument, so those calls must come first.
    animation.Setup(card, *view, *fader);
    auto& screen = root.AddComponent<HintScreen>();
    HintScreenControls c;
    c.closeButton = &close;
    c.faderButton = &faderButton;
    c.adsButton = &ads;
    c.coinsButton = &coins;
    c.priceText = price;
    c.balanceText = &balance;
    c.messageText = &body;
    c.popupAnimation = &animation;
    c.panel = &card;
    c.coinsOffer = &offer.GetGameObject();
    // 980 - 260 = 720, the card's height when coins are off.
    c.panelHeightWithoutCoins = size.y - coinsOfferHeight;
    screen.Setup(c);
    // Comes after Setup, so the next activation runs OnEnable with all the controls in place and
    // binds the buttons.
    root.SetActive(false);
    return screen;
}

}  // namespace jigsaw
