/*
 * Builds small UI scenes on the fixture's canvas, feeds them mouse and touch input in screen
 * pixels, and checks what is hit, which events arrive and how buttons, toggles and sliders react.
 * Hit tests ask the raycaster directly through HitName, while pointer and drag tests attach
 * listeners that append "name:event" strings to a log read after the input. Boxes are centred
 * unless moved, so they overlap, and the order in which siblings are created decides which one is
 * on top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/core/RectMask2D.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/PointerEvents.h"
#include "platform/ui/events/UiRaycaster.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Toggle.h"
#include "platform/ui/widgets/ToggleGroup.h"
#include "support/ui/UiTestFixture.h"

namespace jigsaw::test {
namespace {

class EventSystemTest : public UiTestFixture {
protected:
    // The Image is what makes the box a raycast target; an object made by Ui alone, such as the
    // mask further down, clips or groups without being hit itself.
    GameObject& Box(const char* name, Vector2 size, Transform* parent = nullptr) {
        GameObject& go = Ui(name, parent);
        Rt(go).SetSizeDelta(size);
        go.AddComponent<Image>();
        return go;
    }
    // A miss gives "none", so a test can compare names without checking for a null object first.
    std::string HitName(Vector2 screen) {
        RaycastResult r;
        return UiRaycaster::Raycast(screen, r) ? r.gameObject->Name() : std::string("none");
    }
    // Records every event a PointerEvents / DragEvents pair on an object receives.
    void Record(GameObject& go, std::vector<std::string>& log) {
        auto& p = go.AddComponent<PointerEvents>();
        // The name is copied into the listeners, but the log is held by reference, so it must
        // still exist whenever input can reach the object.
        const std::string n = go.Name();
        p.onPointerDown.AddListener([&log, n](PointerEventData&) { log.push_back(n + ":down"); });
        p.onPointerUp.AddListener([&log, n](PointerEventData&) { log.push_back(n + ":up"); });
        p.onPointerClick.AddListener([&log, n](PointerEventData&) { log.push_back(n + ":click"); });
    }
    // Kept apart from Record so that one object can take drags while its child takes clicks, which
    // is what lets a drag pass from the tile to the list.
    void RecordDrag(GameObject& go, std::vector<std::string>& log) {
        auto& d = go.AddComponent<DragEvents>();
        const std::string n = go.Name();
        d.onBeginDrag.AddListener([&log, n](PointerEventData&) { log.push_back(n + ":begin"); });
        d.onEndDrag.AddListener([&log, n](PointerEventData&) { log.push_back(n + ":end"); });
    }
};

TEST_F(EventSystemTest, RaycastPicksTopmostAndHonoursBlockingAndMasks) {
    Frame();
    const Vector2 centre{540, 960};
    GameObject& back = Box("back", {400, 400});
    EXPECT_EQ(HitName(centre), "back");
    GameObject& front = Box("front", {200, 200});  // later sibling draws on top
    EXPECT_EQ(HitName(centre), "front");
    EXPECT_EQ(HitName({540 + 150, 960}), "back");  // outside front, inside back
    front.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(HitName(centre), "back");
    front.GetComponent<Image>()->SetRaycastTarget(true);
    auto& group = front.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitName(centre), "back");
    group.SetBlocksRaycasts(true);
    group.SetAlpha(0.0f);  // invisible still blocks, like a fader
    EXPECT_EQ(HitName(centre), "front");

    // A child is hit only inside its masked parent.
    GameObject& mask = Ui("mask");
    // The mask reaches 50 to either side of the centre and inner reaches 300, so a point 150 to
    // the right lies within inner's rectangle but is clipped away, and the hit falls through to
    // back.
    Rt(mask).SetSizeDelta({100, 100});
    mask.AddComponent<RectMask2D>();
    Box("inner", {600, 600}, &mask.GetTransform());
    EXPECT_EQ(HitName(centre), "inner");
    EXPECT_EQ(HitName({540 + 150, 960}), "back");  // outside the mask

    // A second canvas with a higher sorting order wins, unless its hit testing is off.
    GameObject& overlayObject = scene.CreateUIObject("Overlay");
    auto& overlay = overlayObject.AddComponent<Canvas>();
    overlay.SetSortingOrder(10);
    Frame();
    Box("cover", {1080, 1920}, &overlayObject.GetTransform());
    EXPECT_EQ(HitName(centre), "cover");
    overlay.SetSortingOrder(-10);
    EXPECT_EQ(HitName(centre), "inner");
    overlay.SetSortingOrder(10);
    // The order is put back to 10 first, so cover is on top again and only the switched-off hit
    // testing can explain the hit on inner.
    overlay.SetRaycasterEnabled(false);
    EXPECT_EQ(HitName(centre), "inner");
    (void)back;
}

TEST_F(EventSystemTest, ClickOnlyWithoutDragAndDragBubblesToNearestHandler) {
    // A list (drag handler) holding a tile (click handler): the screen is 540 x 960 at 160 dpi,
    // so the threshold is 10 px; at 320 dpi it is 20 px.
    struct Case {
        float dpi;
        float move;  // pixels between press and release
        bool click;
        bool drag;
    };
    const Case cases[] = {{160, 0, true, false}, {160, 9, true, false}, {160, 11, false, true},
                          {320, 15, true, false}, {320, 21, false, true}};
    for (const Case& c : cases) {
        SetScreen(540, 960, 5.0f, c.dpi);
        // Each pass has its own log, and the list whose listeners refer to it is destroyed at the
        // end of the pass, before the next pass builds another list in the same place.
        std::vector<std::string> log;
        GameObject& list = Box("list", {1000, 1000});
        RecordDrag(list, log);
        GameObject& tile = Box("tile", {300, 300}, &list.GetTransform());
        Record(tile, log);
        Frame();
        // This is the screen centre. At 540 x 960 the scale is 0.5, so the tile reaches 75 px to
        // either side and even a 21 px move ends on it: a missing click comes from the drag, not
        // from leaving the tile.
        const Vector2 p{270, 480};
        MouseDown(p);
        // Going halfway first puts the crossing in the second move: for 11 px at 160 dpi the steps
        // are 5.5, still under the threshold of 10, and then 11, over it.
        MouseMove(p + Vector2{c.move * 0.5f, 0});
        MouseMove(p + Vector2{c.move, 0});
        MouseUp(p + Vector2{c.move, 0});
        // Looks for presence only; neither the order of the events nor repeats are checked here.
        const auto has = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) != log.end(); };
        EXPECT_TRUE(has("tile:down")) << c.move;
        EXPECT_TRUE(has("tile:up")) << c.move;
        EXPECT_EQ(has("tile:click"), c.click) << c.dpi << " " << c.move;
        EXPECT_EQ(has("list:begin"), c.drag) << c.dpi << " " << c.move;
        EXPECT_EQ(has("list:end"), c.drag) << c.dpi << " " << c.move;
        Destroy(list);
        Frame();
    }
}

TEST_F(EventSystemTest, ReleaseOutsideIsNoClickAndTouchesWork) {
    std::vector<std::string> log;
    GameObject& a = Box("a", {200, 200});
    Record(a, log);
    Frame();
    MouseDown({540, 960});
    // The box ends 100 px from the centre, so this release is well outside it, yet the up event
    // still goes to the object that was pressed.
    MouseUp({540 + 400, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:up"}));
    log.clear();
    Frame([] { Input::InjectTouch(7, TouchPhase::Began, {545, 965}); });
    EXPECT_TRUE(EventSystem::Get().IsPointerOverGameObject(7));
    // Without an id, a touch counts as well: the mouse was last at x = 940, off the box, so finger
    // 7 is what makes this true.
    EXPECT_TRUE(EventSystem::Get().IsPointerOverGameObject());
    Frame([] { Input::InjectTouch(7, TouchPhase::Ended, {545, 965}); });
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:up", "a:click"}));
    Frame();
    MouseMove({10, 10});
    EXPECT_FALSE(EventSystem::Get().IsPointerOverGameObject(PointerEventData::MousePointerId));
    MouseMove({540, 960});
    EXPECT_TRUE(EventSystem::Get().IsPointerOverGameObject(PointerEventData::MousePointerId));
}

TEST_F(EventSystemTest, WidgetsRespondWhileInteractable) {
    Frame();
    GameObject& b = Box("button", {300, 120});
    auto& button = b.AddComponent<Button>();
    int clicks = 0;
    const int id = button.onClick.AddListener([&] { ++clicks; });
    Frame();
    Tap(CenterOf(b));
    EXPECT_EQ(clicks, 1);
    // Pressed colour fades in over the fade duration, then back to normal after release.
    MouseDown(CenterOf(b));
    Frames(10);
    EXPECT_EQ(b.GetComponent<Image>()->GetTint(), button.Colors().pressed);
    MouseUp(CenterOf(b));
    EXPECT_EQ(clicks, 2);
    auto& group = b.AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    Frames(10);
    Tap(CenterOf(b));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(b.GetComponent<Image>()->GetTint(), button.Colors().disabled);
    // The button has to work again before the last tap, or the count would stay at 2 because of
    // the group and say nothing about the removed listener.
    group.SetInteractable(true);
    button.onClick.RemoveListener(id);
    Tap(CenterOf(b));
    EXPECT_EQ(clicks, 2);

    // Toggles in a group: one on at a time, clicking the one that is on keeps it on.
    GameObject& groupObject = Ui("toggles");
    auto& tg = groupObject.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        GameObject& t = Box("toggle", {100, 100});
        // The toggles sit at x = -300, 0 and 300, high above the centre, so they overlap neither
        // each other nor the button.
        Rt(t).SetAnchoredPosition({-300.0f + 300.0f * static_cast<float>(i), 500});
        auto& toggle = t.AddComponent<Toggle>();
        toggle.SetGroup(&tg);
        toggles.push_back(&toggle);
    }
    toggles[0]->SetIsOn(true);
    Frame();
    Tap(CenterOf(toggles[2]->GetGameObject()));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    Tap(CenterOf(toggles[2]->GetGameObject()));
    EXPECT_TRUE(toggles[2]->IsOn());

    // A slider follows the pointer from the first press, without a drag threshold.
    GameObject& s = Box("slider", {1000, 80});
    Rt(s).SetAnchoredPosition({0, -500});
    auto& slider = s.AddComponent<Slider>();
    float reported = -1;
    slider.onValueChanged.AddListener([&](float v) { reported = v; });
    Frame();
    const Vector2 c = CenterOf(s);
    MouseDown(c + Vector2{-250, 0});  // a quarter of the way: 1000 units = 1000 px here
    EXPECT_NEAR(slider.Value(), 25, 0.01f);
    // The pointer is now 500 + 253 = 753 px from the left end of 1000, which gives 75.3 and shows
    // that the value is not rounded to a whole number.
    MouseMove(c + Vector2{253, 0});
    EXPECT_NEAR(slider.Value(), 75.3f, 0.01f);
    // The release is far past the right end, yet the last reported value stays 75.3: letting go
    // does not move the slider.
    MouseUp(c + Vector2{900, 0});
    EXPECT_NEAR(reported, 75.3f, 0.01f);
}

}  // namespace
}  // namespace jigsaw::test
