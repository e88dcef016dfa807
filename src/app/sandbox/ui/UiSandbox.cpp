/*
 * Builds a demo screen of widgets on one canvas and wires them together. The Build functions add
 * their sections under the canvas root; BuildList and BuildPopup also return what they made, for
 * the buttons on the controls card. Play shows the popup, the jump button scrolls the list, and
 * the slider writes its value into a label. Handlers run after building is over, so they hold Ref
 * handles and test them before use. The list gets its row count last, once the screen is complete.
 */
#include "app/sandbox/ui/UiSandbox.h"

#include <fmt/format.h>

#include "app/sandbox/ui/SandboxTileList.h"
#include "core/PopupAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/lists/SnappingList.h"
#include "platform/ui/skin/SkinTextures.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Toggle.h"

// Interactive objects: SandboxSettingsButton, SandboxCarousel (cells CarouselCell0..4), SandboxToggle,
// SandboxSlider, SandboxPlayButton (opens the popup), SandboxShuffleButton (jumps the list to row
// 5000), SandboxList (tiles "Tile N"), PopupConfirmButton, PopupCloseButton, PopupFader.

namespace jigsaw {

namespace {

// Top-anchored placement in canvas units from the top-left corner.
void PlaceTop(RectTransform& rt, float x, float yFromTop) {
    // Anchor and pivot share the top-left corner, so an element grows right and down from its
    // place; y points up, hence the minus.
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetAnchoredPosition({x, -yFromTop});
}

void BuildHeader(Transform& root) {
    const UiSkin& skin = UiSkin::Get();
    Text& title = UiFactory::Label(root, "SandboxTitle", "Jigsaw UI", TextStyle::Title, skin.palette.textPrimary,
                                   TextAnchor::MiddleLeft, true);
    PlaceTop(RectOf(title), 48, 70);
    Text& subtitle = UiFactory::Label(root, "SandboxSubtitle", "Every widget, one screen", TextStyle::Caption,
                                      skin.palette.textSecondary, TextAnchor::MiddleLeft);
    PlaceTop(RectOf(subtitle), 50, 150);
    RectTransform& coins = UiFactory::Badge(root, "SandboxCoins", "1,250", skin.palette.gold);
    coins.SetAnchors({1, 1}, {1, 1});
    // Pivoting on the right edge keeps that edge 200 from the screen's side however wide the badge
    // is.
    coins.SetPivot({1, 0.5f});
    coins.SetAnchoredPosition({-200, -120});
    Button& settings = UiFactory::IconButton(root, "SandboxSettingsButton", "settings", ButtonStyle::Light, 110);
    settings.GetRectTransform().SetAnchors({1, 1}, {1, 1});
    settings.GetRectTransform().SetAnchoredPosition({-100, -120});
}

void BuildCarousel(Transform& root) {
    const UiSkin& skin = UiSkin::Get();
    ScrollRect& scroll = UiFactory::ScrollArea(root, "SandboxCarousel", {1080, 420}, true, false);
    PlaceTop(scroll.GetRectTransform(), 0, 210);
    scroll.SetDecelerationRate(0.05f);
    RectTransform& content = *scroll.Content();
    auto& layout = content.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    // The side padding is (1080 - 800) / 2 = 140, so the first and last cells can also rest in the
    // middle. Vertically, 420 - 20 - 40 leaves 360, the cell height. Resizing the cells or the
    // carousel means working these out again.
    layout.SetPadding({140, 140, 20, 40});
    layout.SetSpacing(40);
    // Cells keep the 800 by 360 size given below instead of being resized by the layout.
    layout.SetChildControlSize(false, false);
    layout.SetChildForceExpand(false, false);
    layout.SetChildAlignment(TextAnchor::MiddleLeft);
    static const char* titles[] = {"Daily puzzle", "Editor's choice", "Spring meadow", "Ocean calm", "Sunset hills"};
    static const std::uint32_t colours[][2] = {
        {0x7B5CF5, 0xB59CFF}, {0xFF7A59, 0xFFB199}, {0x2BC4A0, 0x8EEBD2}, {0x4C9BFF, 0xA9D1FF}, {0xF2546B, 0xFFA3B1}};
    // The count is fixed at 5 and must not exceed the entries in titles and colours.
    for (int i = 0; i < 5; ++i) {
        RectTransform& card = UiFactory::Panel(content, fmt::format("CarouselCell{}", i), {800, 360},
                                               skin.palette.surface, skin.metrics.radiusLarge);
        GameObject& art = card.GetGameObject().GetScene().CreateUIObject("Art", &card);
        RectOf(art).Stretch(20, 20, 20, 20);
        auto& img = art.AddComponent<Image>();
        img.SetSprite(SkinTextures::VerticalGradient(Color::FromHex(colours[i][0]), Color::FromHex(colours[i][1])));
        // The art is decoration and must not catch the pointer.
        img.SetRaycastTarget(false);
        Text& label = UiFactory::Label(card, "Title", titles[i], TextStyle::Heading, skin.palette.textOnPrimary,
                                       TextAnchor::LowerLeft, true);
        RectOf(label).Stretch(56, 48, 56, 200);
        Text& play = UiFactory::Icon(card, "PlayIcon", "play_circle_filled", 120, Color(1, 1, 1, 0.92f));
        RectOf(play).SetAnchors({1, 1}, {1, 1});
        RectOf(play).SetAnchoredPosition({-110, -110});
    }
    auto& snapping = scroll.GetGameObject().AddComponent<SnappingList>();
    snapping.SetUnselectedScale(0.88f);
}

void BuildControls(Transform& root, PopupAnimation& popup, SandboxTileList& list) {
    const UiSkin& skin = UiSkin::Get();
    const UiPalette& p = skin.palette;
    RectTransform& card = UiFactory::Panel(root, "SandboxControls", {1000, 420}, p.surface, skin.metrics.radiusLarge);
    PlaceTop(card, 40, 650);

    Text& soundIcon = UiFactory::Icon(card, "SoundIcon", "volume_up", 64, p.primary);
    PlaceTop(RectOf(soundIcon), 48, 40);
    Text& sound = UiFactory::Label(card, "SoundLabel", "Sound", TextStyle::Body, p.textPrimary, TextAnchor::MiddleLeft, true);
    PlaceTop(RectOf(sound), 130, 46);
    Toggle& toggle = UiFactory::Switch(card, "SandboxToggle", true);
    PlaceTop(toggle.GetRectTransform(), 320, 30);

    Text& valueLabel = UiFactory::Label(card, "SliderValue", "65", TextStyle::Body, p.primaryDark, TextAnchor::MiddleRight, true);
    PlaceTop(RectOf(valueLabel), 860, 46);
    // The right-aligned number ends at 860 + 92 = 952, which leaves the same margin of 48 as the
    // left side and stays put as its digits change.
    RectOf(valueLabel).SetSizeDelta({92, 56});
    // The start value 65 is repeated in the label above, since the listener rewrites the label on
    // a change, not at the start.
    Slider& slider = UiFactory::ValueSlider(card, "SandboxSlider", 330, 65);
    PlaceTop(slider.GetRectTransform(), 510, 36);
    Ref<Text> valueRef(&valueLabel);
    slider.onValueChanged.AddListener([valueRef](float v) {
        // Adding 0.5 before the cast rounds to the nearest whole number for values from 0 up: 64.6
        // shows 65, 64.4 shows 64.
        if (valueRef) valueRef->SetText(fmt::format("{}", static_cast<int>(v + 0.5f)));
    });

    Text& progressLabel = UiFactory::Label(card, "ProgressLabel", "Collection progress", TextStyle::Caption,
                                           p.textSecondary, TextAnchor::MiddleLeft);
    PlaceTop(RectOf(progressLabel), 48, 140);
    Slider& progress = UiFactory::ProgressBar(card, "SandboxProgress", 700, 72, p.success);
    PlaceTop(progress.GetRectTransform(), 48, 196);
    // Plain text, not tied to the bar: change it together with the 72 passed to the bar.
    Text& percent = UiFactory::Label(card, "ProgressValue", "72%", TextStyle::Caption, p.success, TextAnchor::MiddleLeft, true);
    PlaceTop(RectOf(percent), 770, 184);
    RectTransform& spinner = UiFactory::LoadingCircle(card, "SandboxLoading", 84, p.primary);
    PlaceTop(spinner, 880, 150);

    Button& play = UiFactory::TextButton(card, "SandboxPlayButton", "Play", ButtonStyle::Primary, {440, 130});
    PlaceTop(play.GetRectTransform(), 48, 262);
    Ref<PopupAnimation> popupRef(&popup);
    play.onClick.AddListener([popupRef] {
        if (popupRef) popupRef->Show();
    });
    // Two 440 wide buttons with 24 between them: 48 to 488, then 512 to 952.
    Button& jump = UiFactory::TextButton(card, "SandboxShuffleButton", "Jump to 5000", ButtonStyle::Secondary, {440, 130});
    PlaceTop(jump.GetRectTransform(), 512, 262);
    Ref<SandboxTileList> listRef(&list);
    jump.onClick.AddListener([listRef] {
        // 5000 is a multiple of HeaderEvery, so the target row is a heading, "Collection 626".
        if (listRef) listRef->ScrollTo(5000);
    });
}

SandboxTileList& BuildList(Transform& root) {
    ScrollRect& scroll = UiFactory::ScrollArea(root, "SandboxList", {1080, 100}, false, true);
    RectTransform& rt = scroll.GetRectTransform();
    // Stretched anchors with offsets replace the size passed above: the list fills the canvas from
    // the bottom up to 1100 below the top, 30 under the controls card, which ends at 650 + 420 =
    // 1070.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetOffsetMin({0, 0});
    rt.SetOffsetMax({0, -1100});
    return scroll.GetGameObject().AddComponent<SandboxTileList>();
}

// Builds the popup under a stretched root of its own, so that dimmer and panel can be switched on
// and off as one. The fader is created before the panel, which puts it behind, as later siblings
// draw on top.
PopupAnimation& BuildPopup(Transform& root) {
    const UiSkin& skin = UiSkin::Get();
    const UiPalette& p = skin.palette;
    GameObject& popupRoot = root.GetGameObject().GetScene().CreateUIObject("SandboxPopup", &root);
    RectOf(popupRoot).Stretch();
    CanvasGroup& fader = UiFactory::Fader(popupRoot.GetTransform(), "PopupFader");
    RectTransform& panel = UiFactory::Panel(popupRoot.GetTransform(), "PopupPanel", {880, 760}, p.surface, skin.metrics.radiusLarge);
    CanvasGroup& panelGroup = panel.GetGameObject().AddComponent<CanvasGroup>();
    Text& star = UiFactory::Icon(panel, "PopupStar", "emoji_events", 180, p.gold);
    RectOf(star).SetAnchoredPosition({0, 210});
    Text& title = UiFactory::Label(panel, "PopupTitle", "Puzzle complete!", TextStyle::Title, p.textPrimary);
    RectOf(title).SetAnchoredPosition({0, 60});
    Text& body = UiFactory::Label(panel, "PopupMessage", "You earned 75 coins. Ready for the next picture?",
                                  TextStyle::Body, p.textSecondary);
    body.SetWrapping(true);
    RectOf(body).SetSizeDelta({720, 130});
    RectOf(body).SetAnchoredPosition({0, -70});
    Button& confirm = UiFactory::TextButton(panel, "PopupConfirmButton", "Next puzzle", ButtonStyle::Success, {660, 130});
    RectOf(confirm).SetAnchoredPosition({0, -220});
    Button& close = UiFactory::IconButton(panel, "PopupCloseButton", "close", ButtonStyle::Secondary, 96);
    RectOf(close).SetAnchors({1, 1}, {1, 1});
    RectOf(close).SetAnchoredPosition({-70, -70});
    auto& popup = popupRoot.AddComponent<PopupAnimation>();
    popup.Setup(panel, panelGroup, fader);
    Ref<PopupAnimation> self(&popup);
    // Shared by both buttons; each listener holds its own copy of the Ref.
    auto hide = [self] {
        if (self) self->Hide();
    };
    confirm.onClick.AddListener(hide);
    close.onClick.AddListener(hide);
    // Switched off after it is fully built, so the screen opens without it.
    popupRoot.SetActive(false);
    return popup;
}

}  // namespace

void BuildUiSandbox(Scene& scene) {
    Transform& root = UiFactory::ScreenCanvas(scene, "UiSandboxCanvas", 100).GetTransform();
    UiFactory::Backdrop(root);
    BuildHeader(root);
    BuildCarousel(root);
    // List and popup must exist before BuildControls, which binds its buttons to them. That puts
    // the controls later in the sibling order, hence the move below.
    SandboxTileList& list = BuildList(root);
    PopupAnimation& popup = BuildPopup(root);
    BuildControls(root, popup, list);
    // The popup goes over everything built after it.
    popup.GetTransform().SetAsLastSibling();
    list.ResetItems(SandboxTileList::RowCount);
}

}  // namespace jigsaw
