/*
 * Builds the reward screen's widget tree in one pass and returns its SpecialPieceScreen, left
 * inactive. The dimmer, card, badges, reward rows, buttons, totals and flying reward are made in
 * turn, and their pointers are collected in a SpecialPieceScreenControls that goes to Setup once
 * it is complete. Coin and hint variants, and buttons of different layouts, occupy the same
 * places, so just one of each overlapping set should be visible at a time.
 */
#include "gameplay/special/SpecialPieceViews.h"

#include <string>
#include <string_view>

#include "core/PopupAnimation.h"
#include "gameplay/screens/PopupParts.h"
#include "gameplay/special/SpecialPiecePuzzle.h"
#include "gameplay/special/SpecialPieceScreen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/core/Canvas.h"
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

constexpr Vector2 kCard{900, 1300};
constexpr Vector2 kButton{680, 150};
// Offsets from the card's top edge to a button's centre, given a centred pivot. The 150-high
// buttons then cover 955 to 1105 and 1115 to 1265, leaving 10 between them and 35 below on the
// 1300-high card.
constexpr float kPrimaryButtonY = -1030;
constexpr float kSecondaryButtonY = -1190;
// Where the flying copy ends: h / 5.4 above the middle of a screen 2h high, in canvas units of the
// 1920-high reference, and how big it is there.
constexpr float kCopyY = 1920.0f * 0.5f / SpecialPiecePuzzle::HeightDivider;
constexpr float kHalo = 430;

RectTransform& Disc(Transform& parent, std::string name, float size, Color color) {
    RectTransform& disc = UiFactory::Node(parent, std::move(name), {size, size});
    auto& image = disc.GetGameObject().AddComponent<Image>();
    image.SetSprite(SkinTextures::Circle(size));
    image.SetColor(color);
    // Decoration only: as a raycast target, a disc could take taps meant for what lies beneath.
    image.SetRaycastTarget(false);
    return disc;
}

// A round badge over the card's top edge; the coin and the hint badges take turns.
GameObject& Medallion(RectTransform& card, std::string name, std::string_view icon, Color color) {
    RectTransform& node = UiFactory::Node(card, std::move(name), {236, 236});
    node.SetAnchors({0.5f, 1}, {0.5f, 1});
    node.SetAnchoredPosition({0, 0});
    // The 236-wide ring behind the 200-wide face leaves a rim 18 wide.
    Disc(node, "Ring", 236, Skin().palette.surface);
    Disc(node, "Face", 200, color);
    UiFactory::Icon(node, "Icon", icon, 120, Skin().palette.textOnPrimary);
    return node.GetGameObject();
}

RectTransform& TopNode(RectTransform& card, std::string name, Vector2 size, float y) {
    RectTransform& node = UiFactory::Node(card, std::move(name), size);
    node.SetAnchors({0.5f, 1}, {0.5f, 1});
    node.SetAnchoredPosition({0, y});
    return node;
}

// The reward: a big amount with its icon in front.
GameObject& RewardRow(RectTransform& card, std::string name, std::string_view icon, Color iconColor, Text*& amount) {
    // The coin and hint rows both sit at this offset, one over the other.
    RectTransform& row = TopNode(card, std::move(name), {420, 130}, -860);
    Text& glyph = UiFactory::Icon(row, "Icon", icon, 110, iconColor);
    P::R(glyph).SetAnchoredPosition({-110, 0});
    // name was moved into the row above, so it is read back from the object:
    // SpecialPieceCoinsReward gives SpecialPieceCoinsRewardText. The text stays empty until the
    // screen fills it in.
    amount = &UiFactory::Label(row, row.GetGameObject().Name() + "Text", "", TextStyle::Display, Skin().palette.textPrimary,
                               TextAnchor::MiddleLeft, true);
    P::R(*amount).SetSizeDelta({260, 130});
    P::R(*amount).SetAnchoredPosition({90, 0});
    return row.GetGameObject();
}

// The player's total at the top right, under the game's top bar; the flying reward lands on its icon.
GameObject& TotalPill(Transform& root, std::string name, std::string_view icon, Color iconColor, Text*& amount,
                      RectTransform*& target) {
    const UiPalette& p = Skin().palette;
    // name is passed without a move because the label's name is built from it below.
    RectTransform& pill = UiFactory::Panel(root, name, {280, 110}, p.surface, 55);
    pill.SetAnchors({1, 1}, {1, 1});
    // With a centred pivot the 280 by 110 pill ends 40 from the right edge (180 - 140) and starts
    // 180 below the top (235 - 55).
    pill.SetAnchoredPosition({-180, -235});
    Text& glyph = UiFactory::Icon(pill, "Icon", icon, 80, iconColor);
    P::R(glyph).SetAnchoredPosition({-80, 0});
    target = &P::R(glyph);
    amount = &UiFactory::Label(pill, name + "Text", "0", TextStyle::Heading, p.textPrimary, TextAnchor::MiddleLeft, true);
    P::R(*amount).SetSizeDelta({160, 100});
    P::R(*amount).SetAnchoredPosition({70, 0});
    return pill.GetGameObject();
}

Button& CardButton(RectTransform& card, std::string name, std::string_view icon, std::string labelKey, ButtonStyle style,
                   float y) {
    // The empty label and the 0 offset are placeholders: the localization key supplies the text,
    // and the lines below set the real position.
    Button& button = UiFactory::Localize(P::IconTextButton(card, std::move(name), icon, "", style, kButton, 0),
                                         std::move(labelKey));
    P::R(button).SetAnchors({0.5f, 1}, {0.5f, 1});
    P::R(button).SetAnchoredPosition({0, y});
    return button;
}

}  // namespace

SpecialPieceScreen& SpecialPieceViews::BuildSpecialPieceScreen(Transform& parent) {
    const UiPalette& p = Skin().palette;
    GameObject& root = P::Root(parent, "SpecialPieceScreen");
    root.AddComponent<Canvas>().SetSortingOrder(ScreenCanvasOrder);
    SpecialPieceScreenControls c;
    // Filled in by the FaderButton call, as view is by Card. Both must be set by the time the
    // popup animation dereferences them near the end.
    CanvasGroup* fader = nullptr;
    c.faderButton = &P::FaderButton(root.GetTransform(), "SpecialPieceFader", fader);

    CanvasGroup* view = nullptr;
    RectTransform& card = P::Card(root.GetTransform(), "SpecialPiecePanel", kCard, view);
    c.coinPicture = &Medallion(card, "SpecialPieceCoinPicture", "monetization_on", p.gold);
    c.hintPicture = &Medallion(card, "SpecialPieceHintPicture", "lightbulb", p.accent);

    Text& title = UiFactory::LocalizedLabel(card, "SpecialPieceTitle", "game_special_title", TextStyle::Title,
                                            p.textPrimary, TextAnchor::MiddleCenter, true);
    P::R(title).SetAnchors({0.5f, 1}, {0.5f, 1});
    P::R(title).SetAnchoredPosition({0, -170});
    // A soft halo where the copy of the piece comes to rest.
    RectTransform& halo = Disc(card, "SpecialPieceHalo", kHalo, p.gold.WithAlpha(0.22f));
    halo.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // kCopyY is measured from the screen's middle but applied from the card's middle, so halo and
    // copy meet only while the card is centred on the screen.
    halo.SetAnchoredPosition({0, kCopyY});
    // Where the discs overlap their alphas combine: 1 - 0.78 * 0.72 is about 0.44, against 0.22 in
    // the outer band, which gives the halo its soft step.
    Disc(halo, "Inner", kHalo * 0.78f, p.gold.WithAlpha(0.28f));
    Text& subtitle = UiFactory::LocalizedLabel(card, "SpecialPieceSubtitle", "game_special_subtitle", TextStyle::Body,
                                               p.textSecondary);
    P::R(subtitle).SetSizeDelta({800, 70});
    P::R(subtitle).SetAnchors({0.5f, 1}, {0.5f, 1});
    // The 70-high line covers 700 to 770 below the card's top, clear of the reward row, which
    // starts at 795.
    P::R(subtitle).SetAnchoredPosition({0, -735});

    c.coinsRewardRoot = &RewardRow(card, "SpecialPieceCoinsReward", "monetization_on", p.gold, c.coinsRewardText);
    c.hintsRewardRoot = &RewardRow(card, "SpecialPieceHintsReward", "lightbulb", p.accent, c.hintsRewardText);

    // Five buttons share two places: this one, the blue advert and the claim without adverts take
    // the upper, claim and cancel the lower. The screen has to hide those outside the current
    // layout, or they would cover each other.
    c.adsButton = &CardButton(card, "SpecialPieceAdsButton", "smart_display", "game_special_claim_double", ButtonStyle::Success,
                              kPrimaryButtonY);
    // A group on the button lets its background, icon and label be faded together through one
    // alpha.
    c.adsButtonGroup = &c.adsButton->GetGameObject().AddComponent<CanvasGroup>();
    c.claimButton = &CardButton(card, "SpecialPieceClaimButton", "check", "game_special_claim", ButtonStyle::Light,
                                 kSecondaryButtonY);
    c.blueAdsButton = &CardButton(card, "SpecialPieceBlueAdsButton", "smart_display", "game_special_claim_double", ButtonStyle::Primary,
                                  kPrimaryButtonY);
    c.cancelButton = &CardButton(card, "SpecialPieceCancelButton", "close", "game_special_no_thanks", ButtonStyle::Light,
                                 kSecondaryButtonY);
    c.claimWithoutAdsButton = &CardButton(card, "SpecialPieceClaimNoAdsButton", "check", "game_special_claim", ButtonStyle::Primary,
                                          kPrimaryButtonY);

    // The totals fade in and out with the dimmer.
    Transform& dimmer = c.faderButton->GetTransform();
    // The last argument receives the rect of the pill's icon, so moving the icon also moves the
    // point where the flight ends.
    c.coinsTotalRoot = &TotalPill(dimmer, "SpecialPieceCoinsTotal", "monetization_on", p.gold, c.coinsTotalText,
                                  c.flyCoinsTarget);
    c.hintsTotalRoot = &TotalPill(dimmer, "SpecialPieceHintsTotal", "lightbulb", p.accent, c.hintsTotalText,
                                  c.flyHintsTarget);

    // The flying reward, in front of the copy of the piece.
    GameObject& flyCanvasObject = P::Root(root.GetTransform(), "SpecialPieceFlyCanvas");
    // No sorting order is set here, unlike the root's 2004; SpecialPieceScreen declares
    // FlyCanvasOrder, 2008.
    c.flyCanvas = &flyCanvasObject.AddComponent<Canvas>();
    // The flying reward passes over the screen, so its canvas must not catch taps meant for the
    // buttons below.
    c.flyCanvas->SetRaycasterEnabled(false);
    RectTransform& fly = UiFactory::Panel(flyCanvasObject.GetTransform(), "SpecialPieceFly", {360, 120}, p.surface, 60);
    c.flyRoot = &fly;
    c.flyCoinsRoot = &UiFactory::Icon(fly, "SpecialPieceFlyCoins", "monetization_on", 96, p.gold).GetGameObject();
    c.flyHintsRoot = &UiFactory::Icon(fly, "SpecialPieceFlyHints", "lightbulb", 96, p.accent).GetGameObject();
    // Both icons take the same place left of the amount, since a flight carries either coins or
    // hints.
    P::R(*c.flyCoinsRoot).SetAnchoredPosition({-110, 0});
    P::R(*c.flyHintsRoot).SetAnchoredPosition({-110, 0});
    c.flyText = &UiFactory::Label(fly, "SpecialPieceFlyText", "", TextStyle::Title, p.textPrimary, TextAnchor::MiddleLeft,
                                  true);
    // 230 wide and centred at 65, the text runs from -50 to 180, exactly the right edge of the
    // 360-wide panel.
    P::R(*c.flyText).SetSizeDelta({230, 110});
    P::R(*c.flyText).SetAnchoredPosition({65, 0});

    auto& animation = root.AddComponent<PopupAnimation>();
    animation.Setup(card, *view, *fader);
    c.popupAnimation = &animation;
    auto& screen = root.AddComponent<SpecialPieceScreen>();
    screen.Setup(c);
    // These fields default to zero in the screen, so without the three assignments the flight
    // would have no duration and its scales would be zero.
    screen._flyDuration = FlyDuration;
    screen._flyScaleOriginal = Vector3{1.0f, 1.0f, 1.0f} * FlyScaleOriginal;
    screen._flyScaleTo = Vector3{1.0f, 1.0f, 1.0f} * FlyScaleTo;
    root.SetActive(false);
    return screen;
}

}  // namespace jigsaw
