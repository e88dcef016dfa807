/*
 * Builds the sub-tab strip and keeps its pills packed from left to right as their labels change
 * width. Pills are first placed at a fixed width; Start, and later LateUpdate when a rendered
 * label width differs from the stored one, run Layout to set the real sizes and the content width.
 * A tap goes to OnButtonClick, which raises the event, then moves the highlight and scrolls the
 * pill towards the middle. The order of SubTabs matters, because Start finds the collections pill
 * by its index.
 */
#include "menus/my/MyPuzzleListPanel.h"

#include <algorithm>

#include "content/store/UserDataStorage.h"
#include "menus/my/MyPuzzleListButton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/skin/SkinTextures.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

namespace {

// PillWidth is a minimum: Layout widens a pill whose label plus twice PillPadding needs more.
constexpr float PillWidth = 200, PillHeight = 96, PillPadding = 30, Spacing = 12, Margin = 24;

struct SubTab {
    MyPuzzleListType type;
    const char* name;
    const char* key;
};

// Strip order; the second place is the collections sub-tab's.
constexpr SubTab SubTabs[] = {
    {MyPuzzleListType::MyPuzzles, "MyPuzzlesSubTab", "mypuzzles_tab_all"},
    {MyPuzzleListType::MyCollections, "MyCollectionsSubTab", "mypuzzles_tab_collections"},
    {MyPuzzleListType::InProgress, "InProgressSubTab", "mypuzzles_tab_in_progress"},
    {MyPuzzleListType::Finished, "FinishedSubTab", "mypuzzles_tab_finished"},
};

Image& Pill(Transform& parent, const char* name, Color color) {
    RectTransform& rt = UiFactory::Node(parent, name);
    rt.Stretch();
    auto& image = rt.GetGameObject().AddComponent<Image>();
    // A radius of half the height gives round ends, and slicing keeps them round when Layout
    // widens the pill.
    image.SetSprite(SkinTextures::RoundedRect(PillHeight / 2));
    image.SetType(Image::Type::Sliced);
    image.SetColor(color);
    return image;
}

MyPuzzleListButton& MakeButton(Transform& content, const SubTab& tab, int index) {
    const UiPalette& p = UiSkin::Get().palette;
    RectTransform& root = UiFactory::Node(content, tab.name, {PillWidth, PillHeight});
    root.SetAnchors({0, 0.5f}, {0, 0.5f});
    root.SetPivot({0.5f, 0.5f});
    // The pivot is the pill's centre, so this is where its middle goes: index 1 gives 24 + 100 +
    // 212 = 336.
    root.SetAnchoredPosition({Margin + PillWidth * 0.5f + static_cast<float>(index) * (PillWidth + Spacing), 0});
    Image& face = Pill(root, "Background", p.surface);
    auto& button = root.GetGameObject().AddComponent<Button>();
    button.SetTargetGraphic(&face);
    Image& active = Pill(root, "Active", p.primary);
    // The highlight covers the face that is the button's target graphic, so it must let taps
    // through, as must the label.
    active.SetRaycastTarget(false);
    Text& label = UiFactory::Label(root, "Label", "", TextStyle::Caption, p.textSecondary, TextAnchor::MiddleCenter, true);
    // The inset is 6 less than the padding on each side, so a pill sized to its label leaves the
    // text 12 units of slack and rounding does not squeeze it.
    RectOf(label).Stretch(PillPadding - 6, 0, PillPadding - 6, 0);
    label.SetRaycastTarget(false);
    LocalizedText::Bind(label, tab.key);
    auto& view = root.GetGameObject().AddComponent<MyPuzzleListButton>();
    view.button = &button;
    view.myPuzzleListType = tab.type;
    view.activeView = &active.GetGameObject();
    view.label = &label;
    view.ShowActive(false);
    return view;
}

}  // namespace

MyPuzzleListPanel& MyPuzzleListPanel::Build(Transform& parent) {
    ScrollRect& scroll = UiFactory::ScrollArea(parent, "MyPuzzleListPanel", {1080, Height}, true, false);
    RectTransform& rt = RectOf(scroll);
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, Height});
    rt.SetAnchoredPosition({0, 0});
    auto& panel = scroll.GetGameObject().AddComponent<MyPuzzleListPanel>();
    panel.scrollRect = &scroll;
    RectTransform& content = *scroll.Content();
    int index = 0;
    for (const SubTab& tab : SubTabs) panel.myPuzzleListButtons.emplace_back(&MakeButton(content, tab, index++));
    // Four pills give 48 + 800 + 36 = 884; Layout replaces this once label widths are known.
    content.SetSizeDelta({2 * Margin + static_cast<float>(index) * PillWidth + static_cast<float>(index - 1) * Spacing, 0});
    return panel;
}

void MyPuzzleListPanel::Start() {
    // Index 1 is the collections pill. It is switched on or off before Layout runs, so that the
    // first layout already closes the gap.
    if (myPuzzleListButtons.size() >= 2 && myPuzzleListButtons[1]) {
        const bool collections = UserDataStorage::IsCollectionsAddOnMainList() || UserDataStorage::IsCollectionsEnabled();
        myPuzzleListButtons[1]->GetGameObject().SetActive(collections);
    }
    Layout();
}

void MyPuzzleListPanel::LateUpdate() {
    // A count mismatch forces a layout, and it also keeps the loop below from reading past the
    // stored widths.
    bool changed = _laidOutWidths.size() != myPuzzleListButtons.size();
    for (std::size_t i = 0; !changed && i < myPuzzleListButtons.size(); ++i) {
        const MyPuzzleListButton* b = myPuzzleListButtons[i].Get();
        // Exact comparison works because the stored value is the same measurement, unchanged until
        // the label renders differently.
        changed = b != nullptr && b->label && b->label->RenderedWidth() != _laidOutWidths[i];
    }
    if (changed) Layout();
}

void MyPuzzleListPanel::Layout() {
    _laidOutWidths.assign(myPuzzleListButtons.size(), 0.0f);
    float x = Margin;
    for (std::size_t i = 0; i < myPuzzleListButtons.size(); ++i) {
        MyPuzzleListButton* b = myPuzzleListButtons[i].Get();
        if (b == nullptr) continue;
        const float label = b->label ? b->label->RenderedWidth() : 0.0f;
        // Stored before the hidden check: a hidden pill left at 0 would look changed to LateUpdate
        // and cause a layout every frame.
        _laidOutWidths[i] = label;
        // A hidden button leaves no gap.
        if (!b->GetGameObject().IsActiveSelf()) continue;
        // A label 180 wide needs 180 + 60 = 240, so a first pill is centred at 24 + 120 = 144 and
        // the next one starts at 24 + 240 + 12 = 276.
        const float width = std::max(PillWidth, label + 2 * PillPadding);
        b->Rect().SetSizeDelta({width, PillHeight});
        b->Rect().SetAnchoredPosition({x + width * 0.5f, 0});
        x += width + Spacing;
    }
    // x has already moved past the last pill by one Spacing, which is taken off before the right
    // margin is added.
    if (ScrollRect* scroll = scrollRect.Get(); scroll != nullptr && scroll->Content() != nullptr)
        scroll->Content()->SetSizeDelta({x - Spacing + Margin, 0});
}

void MyPuzzleListPanel::OnEnable() {
    for (const Ref<MyPuzzleListButton>& b : myPuzzleListButtons) {
        if (!b || b->GetButton() == nullptr) continue;
        const MyPuzzleListType type = b->Type();
        // The type is captured by value, so the listener does not depend on the loop variable.
        // OnDisable removes the listeners, which keeps a strip that is shown again from reacting
        // twice to one tap.
        b->GetButton()->onClick.AddListener([this, type] { OnButtonClick(type); });
    }
}

void MyPuzzleListPanel::OnDisable() {
    for (const Ref<MyPuzzleListButton>& b : myPuzzleListButtons)
        if (b && b->GetButton() != nullptr) b->GetButton()->onClick.RemoveAllListeners();
}

void MyPuzzleListPanel::OnButtonClick(MyPuzzleListType type) {
    OnListTypeChanged.Invoke(type);
    SetActiveView(type);
    for (const Ref<MyPuzzleListButton>& b : myPuzzleListButtons) {
        if (b && b->Type() == type) {
            CenterOn(*b);
            break;
        }
    }
}

void MyPuzzleListPanel::SetActiveView(MyPuzzleListType type) {
    for (const Ref<MyPuzzleListButton>& b : myPuzzleListButtons)
        if (b) b->ShowActive(b->Type() == type);
}

// Moves the content so that the pill's centre meets the middle of the viewport, without scrolling
// past either end. With a viewport of 1080, a content width of 1400 and a pill at 1200, the target
// is 540 - 1200 = -660, which is held at -320.
void MyPuzzleListPanel::CenterOn(MyPuzzleListButton& button) {
    ScrollRect* scroll = scrollRect.Get();
    if (scroll == nullptr || scroll->Content() == nullptr) return;
    RectTransform& content = *scroll->Content();
    const float viewport = scroll->Viewport().GetRect().width;
    const float width = content.SizeDelta().x;
    const float target = viewport * 0.5f - button.Rect().AnchoredPosition().x;
    // When the content is narrower than the viewport, the inner min makes the lower bound 0, so
    // the strip stays at the left; it also keeps the bounds in the order std::clamp requires.
    const float x = std::clamp(target, std::min(0.0f, viewport - width), 0.0f);
    content.SetAnchoredPosition({x, content.AnchoredPosition().y});
}

}  // namespace jigsaw
