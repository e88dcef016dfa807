/*
 * Builds the booster interface in code and connects it to the controllers. Build makes a canvas
 * with the opening button and two panels, puts the claim screen under the screens' parent, adds
 * the booster controllers to the host, and last gives BoosterControllerMain pointers to all of
 * these parts. Both panels get their entries from BuildItem, one for each id in kOffered. Most of
 * the work is placement, where anchors choose the reference point on the parent and offsets count
 * from there.
 */
#include "gameplay/boosters/BoosterViews.h"

#include <string>
#include <vector>

#include "core/BoosterIdText.h"
#include "core/PopupAnimation.h"
#include "gameplay/boosters/BoosterControllerCompass.h"
#include "gameplay/boosters/BoosterControllerMagnet.h"
#include "gameplay/boosters/BoosterControllerMain.h"
#include "gameplay/boosters/BoosterControllerPuzzleGrid.h"
#include "gameplay/boosters/BoosterControllerTransparentBackground.h"
#include "gameplay/boosters/BoosterIconMagnet.h"
#include "gameplay/boosters/BoosterItemView.h"
#include "gameplay/boosters/BoosterScreen.h"
#include "gameplay/boosters/BoostersMainPanel.h"
#include "gameplay/boosters/BoostersSelectPanel.h"
#include "gameplay/screens/MessageScreen.h"
#include "gameplay/screens/PopupParts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/skin/SkinTextures.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

namespace {

using P = PopupParts;

const UiSkin& Skin() { return UiSkin::Get(); }

// The order here is the order of the views in both panels. A view is built for every id, including
// one whose controller reports that it is not implemented; whether it is shown is not decided
// here.
constexpr BoosterId kOffered[] = {BoosterId::Magnet, BoosterId::TransparentBackground, BoosterId::PuzzleGrid,
                                  BoosterId::Compass};
constexpr float kItemSize = 170.0f;
constexpr float kPanelHeight = 300.0f;
constexpr float kGap = 24.0f;

// These are localisation keys, not texts; LocalizedText::Bind receives them.
std::string NameKey(BoosterId id) {
    switch (id) {
        case BoosterId::Magnet: return "booster_name_magnet";
        case BoosterId::TransparentBackground: return "booster_name_transparent_background";
        case BoosterId::PuzzleGrid: return "booster_name_puzzle_grid";
        case BoosterId::Compass: return "booster_name_compass";
        default: return "booster_name_none";
    }
}

// Boosters without instructions of their own, such as the puzzle grid and the compass, share the
// last key.
std::string HowToKey(BoosterId id) {
    switch (id) {
        case BoosterId::Magnet: return "booster_howto_magnet";
        case BoosterId::TransparentBackground: return "booster_howto_transparent_background";
        default: return "booster_howto_other";
    }
}

// Returns the text it was given, so a call can wrap the creation of a label and still yield the
// label.
Text& Bound(Text& text, std::string key) {
    LocalizedText::Bind(text, std::move(key));
    return text;
}

RectTransform& Disc(Transform& parent, std::string name, float size, Color color) {
    RectTransform& disc = UiFactory::Node(parent, std::move(name), {size, size});
    auto& image = disc.GetGameObject().AddComponent<Image>();
    image.SetSprite(SkinTextures::Circle(size));
    image.SetColor(color);
    // Badges lie on top of buttons; without this they would catch the taps meant for the button
    // below.
    image.SetRaycastTarget(false);
    return disc;
}

// A round booster button with its name below, the count in a disc at the top right or, with none
// left, a green "add" disc there instead.
BoosterItemView& BuildItem(Transform& parent, std::string name, BoosterId id, bool withName) {
    const UiPalette& p = Skin().palette;
    // The holder's name has to be built first, because the next statement moves the string away.
    RectTransform& holder = UiFactory::Node(parent, name + "Holder", {kItemSize + 20, kPanelHeight - 40});
    Button& button = UiFactory::IconButton(holder, std::move(name), BoosterScreen::IconOf(id), ButtonStyle::Primary, kItemSize);
    // Raised by 22 to make room for the name underneath.
    P::R(button).SetAnchoredPosition({0, withName ? 22.0f : 0.0f});
    // 170 * 0.40 gives a disc of 68, and the offset of 0.3 of that moves it 20.4 inwards from the
    // button's corner on both axes.
    const float disc = kItemSize * 0.40f;
    RectTransform& countDisc = Disc(button.GetTransform(), "CountBadge", disc, p.accent);
    countDisc.SetAnchors({1, 1}, {1, 1});
    countDisc.SetAnchoredPosition({-disc * 0.3f, -disc * 0.3f});
    Text& count = UiFactory::Label(countDisc, "CountText", "0", TextStyle::Caption, p.textOnPrimary,
                                   TextAnchor::MiddleCenter, true);
    P::R(count).Stretch();
    // Takes exactly the place of the count disc; BoosterItemView::SetCount shows only one of them.
    RectTransform& addDisc = Disc(button.GetTransform(), "AddBadge", disc, p.success);
    addDisc.SetAnchors({1, 1}, {1, 1});
    addDisc.SetAnchoredPosition({-disc * 0.3f, -disc * 0.3f});
    UiFactory::Icon(addDisc, "Icon", "add", disc * 0.8f, p.textOnPrimary);
    if (withName) {
        Text& label = UiFactory::Label(holder, "Name", "", TextStyle::Caption, p.textPrimary, TextAnchor::MiddleCenter, true);
        // The label is made with no text, so its size is set by hand. At 230 it is wider than the
        // 190 of the holder, which leaves room for longer names.
        P::R(label).SetSizeDelta({kItemSize + 60, 44});
        P::R(label).SetAnchoredPosition({0, -kItemSize * 0.5f - 12});
        Bound(label, NameKey(id));
    }
    // The view sits on the holder rather than on the button, so hiding it also hides the name and
    // anything else placed under the holder.
    auto& view = holder.GetGameObject().AddComponent<BoosterItemView>();
    BoosterItemViewParts parts;
    parts.id = id;
    parts.mainBtn = &button;
    parts.countText = &count;
    parts.countBadge = &countDisc.GetGameObject();
    parts.addBadge = &addDisc.GetGameObject();
    view.Setup(parts);
    return view;
}

RectTransform& PanelCard(Transform& canvas, std::string name, float bottom, float height) {
    const UiSkin& skin = Skin();
    RectTransform& card = UiFactory::Panel(canvas, std::move(name), {1020, height}, skin.palette.surface,
                                           skin.metrics.radiusLarge);
    card.SetAnchors({0.5f, 0}, {0.5f, 0});
    // With the pivot on the lower edge a taller card grows upwards and the edge stays put: a
    // bottom of 100 puts it at 124 for either panel.
    card.SetPivot({0.5f, 0});
    card.SetAnchoredPosition({0, bottom + kGap});
    return card;
}

// Places the button at the top right; a caller that wants another corner sets the anchors and the
// position again.
Button& CornerClose(RectTransform& card, std::string name, std::string_view icon) {
    Button& close = UiFactory::IconButton(card, std::move(name), icon, ButtonStyle::Secondary, 84);
    P::R(close).SetAnchors({1, 1}, {1, 1});
    P::R(close).SetAnchoredPosition({-56, -56});
    return close;
}

BoostersMainPanel& BuildMainPanel(Canvas& canvas, float bottom) {
    const UiPalette& p = Skin().palette;
    // Taller than the select panel: a title above the row and the names below it.
    RectTransform& card = PanelCard(canvas.GetTransform(), "BoostersMainPanel", bottom, kPanelHeight + 60);
    Text& title = Bound(UiFactory::Label(card, "BoostersMainTitle", "", TextStyle::Heading, p.textPrimary,
                                         TextAnchor::MiddleLeft, true),
                        "booster_panel_title");
    P::R(title).SetAnchors({0, 1}, {0, 1});
    // With anchor and pivot both at the top left, the position below is simply the distance from
    // the card's corner to the title's.
    P::R(title).SetPivot({0, 1});
    P::R(title).SetSizeDelta({600, 60});
    P::R(title).SetAnchoredPosition({44, -22});
    // Four holders of 190 and three gaps of 40 take 880, which fits the width of 900. A larger
    // item size or a fifth booster would need a wider row.
    RectTransform& row = UiFactory::Node(card, "BoostersMainContent", {900, kPanelHeight - 80});
    row.SetAnchoredPosition({0, -40});
    // Whatever is offered sits centred in the row.
    auto& layout = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    layout.SetSpacing(40);
    layout.SetChildAlignment(TextAnchor::MiddleCenter);
    // The layout only places the holders; they keep the size BuildItem gave them, which the badge
    // and name offsets rely on.
    layout.SetChildControlSize(false, false);
    layout.SetChildForceExpand(false, false);
    std::vector<BoosterItemView*> views;
    for (BoosterId id : kOffered) {
        BoosterItemView& view = BuildItem(row, "BoosterItem_" + std::string(BoosterIdName(id)), id, true);
        views.push_back(&view);
    }
    Button& close = CornerClose(card, "BoostersMainCloseButton", "close");
    auto& panel = card.GetGameObject().AddComponent<BoostersMainPanel>();
    // The list is moved into the panel, so views is not to be used after this call.
    panel.Setup(row, close, std::move(views), &canvas);
    return panel;
}

BoostersSelectPanel& BuildSelectPanel(Canvas& canvas, float bottom) {
    const UiPalette& p = Skin().palette;
    RectTransform& card = PanelCard(canvas.GetTransform(), "BoostersSelectPanel", bottom, kPanelHeight);
    RectTransform& content = UiFactory::Node(card, "BoostersSelectContent", {1020, kPanelHeight});
    // From here on the content follows the size of the card, and the views' left anchor means the
    // card's left edge.
    content.Stretch();
    std::vector<BoosterItemView*> views;
    for (BoosterId id : kOffered) {
        BoosterItemView& view = BuildItem(content, "BoosterSelected_" + std::string(BoosterIdName(id)), id, false);
        // All views are stacked on the same spot, so they are readable only while a single one is
        // shown.
        P::R(view).SetAnchors({0, 0.5f}, {0, 0.5f});
        P::R(view).SetAnchoredPosition({200, 0});
        // What to do next, next to the booster; shown and hidden with it.
        Text& howTo = Bound(UiFactory::Label(view.GetTransform(), "HowTo", "", TextStyle::Body, p.textSecondary,
                                             TextAnchor::MiddleLeft),
                            HowToKey(id));
        howTo.SetWrapping(true);
        // A pivot on the left edge fixes where the text starts, whatever its width.
        P::R(howTo).SetPivot({0, 0.5f});
        P::R(howTo).SetSizeDelta({380, 220});
        // Half the holder is 95, plus 20 makes 115 from its centre. The text therefore runs from
        // 315 to 695 on the card, and the apply button begins at 720.
        P::R(howTo).SetAnchoredPosition({(kItemSize + 20) * 0.5f + 20, 0});
        views.push_back(&view);
    }
    Button& apply = UiFactory::TextButton(card, "BoosterApplyButton", "", ButtonStyle::Success, {260, 130});
    P::R(apply).SetAnchors({1, 0.5f}, {1, 0.5f});
    P::R(apply).SetAnchoredPosition({-170, 0});
    // The factory makes the caption itself, so it is looked up by name to bind the translated
    // text. If no such child is found, the button keeps its empty caption.
    if (Transform* label = apply.GetTransform().Find("Label")) {
        if (Text* text = label->GetGameObject().GetComponent<Text>()) LocalizedText::Bind(*text, "booster_apply");
    }
    Button& close = CornerClose(card, "BoostersSelectCloseButton", "arrow_back");
    // Overrides the top right corner chosen by CornerClose: the arrow goes to the top left, so the
    // horizontal offset changes its sign.
    P::R(close).SetAnchors({0, 1}, {0, 1});
    P::R(close).SetAnchoredPosition({56, -56});
    auto& panel = card.GetGameObject().AddComponent<BoostersSelectPanel>();
    panel.Setup(content, close, std::move(views), &canvas);
    // Handed over separately, since Setup takes only what both panels have in common.
    panel.SetApplyButton(apply);
    return panel;
}

BoosterScreen& BuildClaimScreen(Transform& parent) {
    const UiSkin& skin = Skin();
    const UiPalette& p = skin.palette;
    GameObject& root = P::Root(parent, "BoosterScreen");
    // Filled in by FaderButton, as view is by Card; both are dereferenced when the animation is
    // set up, so those two calls must come before it.
    CanvasGroup* fader = nullptr;
    Button& faderButton = P::FaderButton(root.GetTransform(), "BoosterScreenFaderButton", fader);
    CanvasGroup* view = nullptr;
    constexpr Vector2 size{860, 900};
    RectTransform& card = P::Card(root.GetTransform(), "BoosterScreenPanel", size, view);
    P::Medallion(card, "auto_fix_high", p.primary, size.y);
    Text& title = Bound(UiFactory::Label(card, "BoosterScreenTitle", "", TextStyle::Title, p.textPrimary), "booster_claim_title");
    P::R(title).SetSizeDelta({720, 90});  // made empty, the label would keep the width of no text
    P::R(title).SetAnchoredPosition({0, 260});
    Text& body = Bound(UiFactory::Label(card, "BoosterScreenMessage", "", TextStyle::Body, p.textSecondary),
                       "booster_claim_message");
    body.SetWrapping(true);
    P::R(body).SetSizeDelta({720, 120});
    P::R(body).SetAnchoredPosition({0, 170});
    RectTransform& disc = Disc(card, "BoosterScreenIconDisc", 230, p.surfaceAlt);
    disc.SetAnchoredPosition({0, -10});
    // The picture here and the "+1" below are only starting values; BoosterScreen::Show replaces
    // them for the booster being claimed.
    Text& icon = UiFactory::Icon(disc, "BoosterScreenIcon", "join_inner", 150, p.primary);
    RectTransform& badge = Disc(disc, "BoosterScreenCountBadge", 96, p.accent);
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetAnchoredPosition({-20, -20});
    Text& count = UiFactory::Label(badge, "BoosterScreenCountText", "+1", TextStyle::Heading, p.textOnPrimary,
                                   TextAnchor::MiddleCenter, true);
    P::R(count).Stretch();
    Button& ads = P::IconTextButton(card, "BoosterScreenAdsButton", "smart_display", "", ButtonStyle::Success,
                                    {620, 140}, -260);
    if (Transform* label = ads.GetTransform().Find("Label")) {
        if (Text* text = label->GetGameObject().GetComponent<Text>()) LocalizedText::Bind(*text, "booster_claim_watch");
    }
    // A group on the button lets BoosterScreen dim its background, icon and caption with one alpha
    // value.
    auto& adsGroup = ads.GetGameObject().AddComponent<CanvasGroup>();
    Button& cancel = UiFactory::IconButton(card, "BoosterScreenCancelButton", "close", ButtonStyle::Secondary, 96);
    P::R(cancel).SetAnchors({1, 1}, {1, 1});
    P::R(cancel).SetAnchoredPosition({-70, -70});
    auto& animation = root.AddComponent<PopupAnimation>();
    animation.Setup(card, *view, *fader);
    auto& screen = root.AddComponent<BoosterScreen>();
    BoosterScreenParts parts;
    parts.cancelButton = &cancel;
    parts.faderButton = &faderButton;
    parts.icon = &icon;
    parts.countBadge = &badge.GetGameObject();
    parts.countText = &count;
    parts.adsButton = &ads;
    parts.adsGroup = &adsGroup;
    parts.popupAnimation = &animation;
    screen.Setup(parts);
    // Switched off after the wiring, so the next OnEnable finds the parts already set when it adds
    // the button handlers.
    root.SetActive(false);
    return screen;
}

}  // namespace

// Must be given a host that can take all the controllers as components. The message screen may be
// null here: it is passed on unread to the magnet and to the main controller.
BoosterControllerMain& BoosterViews::Build(Scene& scene, GameObject& host, Transform& screens, MessageScreen* message,
                                           const BoosterViewsLayout& layout) {
    Canvas& canvas = UiFactory::ScreenCanvas(scene, "BoosterCanvas", BoosterControllerMain::PanelsSortingOrder);
    Button& button = UiFactory::IconButton(canvas.GetTransform(), "BoosterButton", "auto_fix_high", ButtonStyle::Accent, 150);
    P::R(button).SetAnchors({1, 0}, {1, 0});
    // The centre lies 24 + 95 = 119 above the bottom inset, so the lower edge of the 150 button
    // keeps 44 clear of it.
    P::R(button).SetAnchoredPosition({-110, layout.bottomInset + kGap + 95});
    // Both panels get the same inset and so stand on the same line at the bottom of the screen.
    BoostersMainPanel& mainPanel = BuildMainPanel(canvas, layout.bottomInset);
    BoostersSelectPanel& selectPanel = BuildSelectPanel(canvas, layout.bottomInset);
    BoosterScreen& claim = BuildClaimScreen(screens);

    auto& magnet = host.AddComponent<BoosterControllerMagnet>();
    // The template is a hidden object of its own in the scene, not a child of the host.
    magnet.iconTemplate = &BoosterIconMagnet::BuildTemplate(scene);
    magnet.messageScreen = message;
    host.AddComponent<BoosterControllerTransparentBackground>();
    host.AddComponent<BoosterControllerPuzzleGrid>();
    host.AddComponent<BoosterControllerCompass>();
    // Added after the single boosters, so their controllers are already on the host by then.
    auto& main = host.AddComponent<BoosterControllerMain>();
    // These fields are filled only after AddComponent has returned, so code that runs while the
    // component is being added cannot count on them.
    main.boosterButton = &button;
    main.boosterButtonCanvas = &canvas;
    main.mainPanel = &mainPanel;
    main.selectPanel = &selectPanel;
    main.boosterScreen = &claim;
    main.messageScreen = message;
    return main;
}

}  // namespace jigsaw
