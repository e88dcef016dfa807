/*
 * Builds the whole win screen in code and wires its parts together. The card holds the title, the
 * picture frame and an information block with play time, reward, two offers and the menu button.
 * WinController, PopupAnimation and WinPanel sit on the root and receive the built parts through
 * their Setup calls, and button clicks go to the controller. The positions here are starting
 * values: WinPanel later moves the frame's bottom and the block's top to fit the picture.
 */
#include "gameplay/win/WinViews.h"

#include <string>

#include "gameplay/screens/PopupParts.h"
#include "core/PopupAnimation.h"
#include "gameplay/win/WinController.h"
#include "gameplay/win/PictureCreditLine.h"
#include "gameplay/win/WinPanel.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/skin/SkinTextures.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "services/analytics/AnalyticScreen.h"

namespace jigsaw {

namespace {

const UiSkin& Skin() { return UiSkin::Get(); }
using P = PopupParts;

// Card, picture and offer sizes in layout units; several offsets below depend on them and must
// change with them.
constexpr Vector2 kCard{940, 1640};
constexpr float kPicture = 700;
constexpr float kOffer = 270;

// A text with an icon in front, centred as a pair.
Text& IconLine(Transform& parent, std::string name, std::string_view icon, Color iconColor, float y) {
    const UiPalette& p = Skin().palette;
    RectTransform& row = UiFactory::Node(parent, name + "Row", {420, 80});
    row.SetAnchors({0.5f, 1}, {0.5f, 1});
    row.SetAnchoredPosition({0, y});
    Text& glyph = UiFactory::Icon(row, "Icon", icon, 60, iconColor);
    P::R(glyph).SetAnchors({0, 0.5f}, {0, 0.5f});
    P::R(glyph).SetAnchoredPosition({90, 0});
    Text& text = UiFactory::Label(row, std::move(name), "", TextStyle::Heading, p.textPrimary, TextAnchor::MiddleLeft,
                                  true);
    // The label starts at 140, to the right of the icon placed at 90, and fills the rest of the
    // row.
    P::R(text).Stretch(140, 0, 0, 0);
    return text;
}

// Builds one round offer button and returns the parts the controller switches. The slot number is
// fixed into the click handler and must equal the descriptor's position in the list given to
// Setup, since both index nextPuzzles.
MorePuzzleDescriptor OfferSlot(RectTransform& info, WinController& controller, int slot, float x) {
    const UiPalette& p = Skin().palette;
    Button& button = UiFactory::TextButton(info, "WinNextPuzzle" + std::to_string(slot), "", ButtonStyle::Light,
                                           {kOffer, kOffer});
    RectTransform& rect = P::R(button);
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetAnchoredPosition({x, -335});
    // The button is round and so is its preview: the picture fills the circle inside a thin rim, and a
    // cutout in the button's colour hides its corners.
    constexpr float Rim = 12;
    // 270 - 2 * 12 = 246; half of that as the corner radius makes the frame a circle.
    const float inner = kOffer - 2 * Rim;
    RectTransform& frame = UiFactory::Panel(rect, "Frame", {inner, inner}, p.surfaceAlt, inner * 0.5f, false);
    RectTransform& pictureRect = UiFactory::Node(frame, "Picture", {inner, inner});
    auto& image = pictureRect.GetGameObject().AddComponent<Image>();
    image.SetPreserveAspect(true);
    // The layers on top of the button take no raycasts, so a tap on the picture or the lock still
    // reaches the button.
    image.SetRaycastTarget(false);
    // Created after the picture but moved to the first place among the children, so that the
    // picture draws over it.
    UiFactory::Icon(frame, "Placeholder", "image", 96, p.track).GetTransform().SetSiblingIndex(0);
    // Two units larger than the picture, one on each side, so that no line of it shows along the
    // outer edge.
    RectTransform& cutoutRect = UiFactory::Node(frame, "RoundMask", {inner + 2, inner + 2});
    auto& cutout = cutoutRect.GetGameObject().AddComponent<Image>();
    cutout.SetSprite(SkinTextures::CircleCutout(inner));
    cutout.SetColor(p.surface);
    cutout.SetRaycastTarget(false);

    RectTransform& lock = UiFactory::Node(rect, "Lock", {96, 96});
    // Anchored to the button's top right corner and pulled 40 inwards both ways, so the lock
    // overlaps the rim.
    lock.SetAnchors({1, 1}, {1, 1});
    lock.SetAnchoredPosition({-40, -40});
    auto& disc = lock.GetGameObject().AddComponent<Image>();
    disc.SetSprite(SkinTextures::Circle(96));
    disc.SetColor(p.accent);
    disc.SetRaycastTarget(false);
    UiFactory::Icon(lock, "Icon", "lock", 56, p.textOnPrimary);

    // The handler holds a Ref and tests it at the click, so a click after the controller is gone
    // does nothing.
    Ref<WinController> owner(&controller);
    button.onClick.AddListener([owner, slot] {
        if (owner) owner->OnNextPuzzleClick(slot);
    });
    // The view is the whole button, so hiding an unused slot also removes its click area.
    return {&button.GetGameObject(), &lock.GetGameObject(), &image};
}

}  // namespace

WinController& WinViews::BuildWinScreen(Transform& parent, TimerController* timer) {
    const UiPalette& p = Skin().palette;
    GameObject& root = P::Root(parent, "WinScreen");
    CanvasGroup& fader = UiFactory::Fader(root.GetTransform(), "WinFader");
    // Filled in by Card; the popup animation below dereferences it.
    CanvasGroup* view = nullptr;
    RectTransform& card = P::Card(root.GetTransform(), "WinPanel", kCard, view);
    card.SetAnchoredPosition({0, -30});
    P::Medallion(card, "emoji_events", p.gold, kCard.y);

    Text& title = UiFactory::LocalizedLabel(card, "WinTitle", "game_win_title", TextStyle::Title, p.textPrimary,
                                            TextAnchor::MiddleCenter, true);
    P::R(title).SetAnchors({0.5f, 1}, {0.5f, 1});
    P::R(title).SetAnchoredPosition({0, -150});

    // The picture's frame hangs from the card's top; its height follows the picture.
    RectTransform& pictureParent = UiFactory::Node(card, "WinPictureFrame", {0, 0});
    pictureParent.SetAnchors({0, 1}, {1, 1});
    pictureParent.SetPivot({0.5f, 1});
    // Both offsets are equal, so the frame starts with no height. WinPanel lowers the bottom edge
    // by the picture's height when the screen is shown.
    pictureParent.SetOffsetMin({0, -220});
    pictureParent.SetOffsetMax({0, -220});
    RectTransform& matte = UiFactory::Panel(pictureParent, "WinPictureMatte", {kPicture + 28, kPicture + 28},
                                            p.surfaceAlt, Skin().metrics.radiusMedium);
    matte.SetAnchors({0.5f, 1}, {0.5f, 1});
    // The matte is 728 high and centred at -350, the same centre as the picture, which leaves a
    // border of 14 on every side. It is created first, so it lies behind the picture.
    matte.SetAnchoredPosition({0, -(kPicture + 28) * 0.5f + 14});
    RectTransform& picture = UiFactory::Node(pictureParent, "WinPicture", {kPicture, kPicture});
    picture.SetAnchors({0.5f, 1}, {0.5f, 1});
    picture.SetPivot({0.5f, 1});
    auto& pictureImage = picture.GetGameObject().AddComponent<Image>();
    pictureImage.SetRaycastTarget(false);
    // The credit line is a child of the picture and stretches with it, so it needs no layout of
    // its own.
    PictureCreditLine::Attach(picture);

    RectTransform& info = UiFactory::Node(card, "WinInfo", {0, 0});
    // 960 is the frame's top at 220 plus the picture's 700 plus WinPanel::INFO_GAP of 40, the same
    // place FixLayout works out. Change these together, or the block will jump a frame after the
    // screen opens.
    info.Stretch(0, 0, 0, 960);
    Text& time = IconLine(info, "WinPlayTimeText", "schedule", p.primary, -50);
    Text& reward = IconLine(info, "WinRewardText", "monetization_on", p.gold, -50);
    // Side by side when both show; the reward alone stays centred.
    P::R(time.GetTransform().Parent()->GetGameObject()).SetAnchoredPosition({-200, -50});
    P::R(reward.GetTransform().Parent()->GetGameObject()).SetAnchoredPosition({WinPanel::RewardBesideTime, -50});
    Text& next = UiFactory::LocalizedLabel(info, "WinNextTitle", "game_win_next", TextStyle::Caption, p.textSecondary);
    P::R(next).SetAnchors({0.5f, 1}, {0.5f, 1});
    P::R(next).SetAnchoredPosition({0, -165});

    // Added before the offer slots because their click handlers need it; its own Setup waits until
    // the slots and the animation exist.
    auto& controller = root.AddComponent<WinController>();
    // Centres at -170 and 170 with a width of 270 leave a gap of 70 between the two buttons.
    std::vector<MorePuzzleDescriptor> slots{OfferSlot(info, controller, 0, -170), OfferSlot(info, controller, 1, 170)};

    Button& menu = UiFactory::Localize(
        P::IconTextButton(info, "WinMenuButton", "home", "", ButtonStyle::Primary, {680, 140}, 0), "game_more_puzzles");
    // Anchored to the block's bottom, so it stays in place when the top edge follows the picture.
    // With the block 1640 - 960 = 680 high, the button's top is 505 below the block's top, and the
    // offers end at 470.
    P::R(menu).SetAnchors({0.5f, 0}, {0.5f, 0});
    P::R(menu).SetAnchoredPosition({0, 105});
    Ref<WinController> owner(&controller);
    menu.onClick.AddListener([owner] {
        if (owner) owner->OnMorePuzzleClick();
    });

    auto& animation = root.AddComponent<PopupAnimation>();
    animation.Setup(card, *view, fader);
    controller.Setup(pictureImage, std::move(slots), &reward, &animation);

    auto& panel = root.AddComponent<WinPanel>();
    WinPanelControls c;
    c.picture = &picture;
    c.pictureParent = &pictureParent;
    c.playTimeText = &time;
    c.playTimeParent = &time.GetTransform().Parent()->GetGameObject();
    c.rewardParent = &P::R(reward.GetTransform().Parent()->GetGameObject());
    c.infoPanel = &info;
    // May be null; WinPanel::Setup then searches the scene for a timer.
    c.timer = timer;
    panel.Setup(c);

    auto& analytics = root.AddComponent<AnalyticScreen>();
    analytics.SetScreenType(MonitoringScreen::win);
    // Deactivated only after every Setup, so that showing the screen runs OnEnable with all parts
    // in place and the play time, reward position and credit are refreshed then.
    root.SetActive(false);
    return controller;
}

}  // namespace jigsaw
