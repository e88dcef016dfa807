/*
 * Builds the bottom menu in two stages: the constructor makes the bar, its layout row and the tab
 * group, and each AddTab call then adds one button and registers the panel that belongs to it.
 * Buttons and panels are matched by position, so the row may hold nothing but tab buttons. The
 * object keeps plain pointers to scene objects it does not own, so it is of use only while they
 * exist.
 */
#include "menus/shell/MenuTabBar.h"

#include "menus/list/SelectionPanel.h"
#include "menus/shell/ButtonScaler.h"
#include "menus/shell/MenuPanels.h"
#include "menus/shell/TabButton.h"
#include "menus/shell/TabGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {

namespace {

constexpr float kHighlightWidth = 150.0f;
constexpr float kHighlightHeight = 84.0f;


}  // namespace

MenuTabBar::MenuTabBar(Transform& root) {
    const UiSkin& skin = UiSkin::Get();
    RectTransform& bar = UiFactory::Panel(root, "BottomMenu", {1080, BottomMenuHeight}, skin.palette.surface, 0);
    bar.SetAnchors({0, 0}, {1, 0});
    bar.SetPivot({0.5f, 0});
    // The anchors span the root's width, so a width delta of 0 means full width and replaces the
    // 1080 given above.
    bar.SetSizeDelta({0, BottomMenuHeight});
    bar.SetAnchoredPosition({0, 0});
    // The buttons are the only children here, so a button's sibling index is its panel's index.
    _tabs = &UiFactory::Node(bar, "Tabs");
    _tabs->Stretch(24, 20, 24, 10);
    auto& layout = _tabs->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    layout.SetChildControlSize(true, true);
    layout.SetChildForceExpand(true, true);
    _group = &bar.GetGameObject().AddComponent<TabGroup>();
    _group->colorTextSelected = skin.palette.primary;
    _group->colorTextDisabled = skin.palette.textSecondary;
    bar.GetGameObject().AddComponent<MenuBottomPanel>().tabGroup = _group;
}

TabButton& MenuTabBar::AddTab(BottomMenuItem target, std::string name, std::string_view icon, std::string_view labelKey,
                              SelectionPanel& panel, bool isDefault) {
    const UiPalette& p = UiSkin::Get().palette;
    Scene& scene = _tabs->GetGameObject().GetScene();
    GameObject& button = scene.CreateUIObject(std::move(name), _tabs);
    // The whole cell takes the tap.
    Image& hit = button.AddComponent<Image>();
    hit.SetColor(Color::Clear());
    RectTransform& highlight = UiFactory::Panel(button.GetTransform(), "Highlight", {kHighlightWidth, kHighlightHeight},
                                                p.primary.WithAlpha(0.14f), kHighlightHeight / 2, false);
    highlight.SetAnchors({0.5f, 1}, {0.5f, 1});
    highlight.SetPivot({0.5f, 1});
    highlight.SetAnchoredPosition({0, -22});
    Image* highlightFace = nullptr;
    // The tab recolours the panel's Background child; if that is not found, the tab is given a
    // null image.
    if (Transform* face = highlight.Find("Background")) highlightFace = face->GetGameObject().GetComponent<Image>();
    Text& glyph = UiFactory::Icon(highlight, "Icon", icon, 64, p.textSecondary);
    glyph.SetRaycastTarget(false);
    Text& caption = UiFactory::LocalizedLabel(button.GetTransform(), "Label", std::string(labelKey), TextStyle::Caption,
                                              p.textSecondary, TextAnchor::MiddleCenter, true);
    caption.SetRaycastTarget(false);
    RectOf(caption).SetAnchors({0, 0}, {1, 0});
    RectOf(caption).SetPivot({0.5f, 0});
    RectOf(caption).SetSizeDelta({-16, 56});  // a gap to the next tab, however long the caption
    RectOf(caption).SetAnchoredPosition({0, 40});

    auto& scaler = button.AddComponent<ButtonScaler>();
    // Only the highlight with its icon shrinks on a press while the caption keeps its size;
    // _button stays unset, so ButtonScaler skips its interactable check.
    scaler._target = &highlight;

    TabButton& tab = button.AddComponent<TabButton>();
    tab.tabGroup = _group;
    tab.text = &caption;
    tab.icon = &glyph;
    tab.image = highlightFace;
    tab.tabSelected = p.primary.WithAlpha(0.14f);
    tab.tabDisabled = Color::Clear();
    tab.isDefault = isDefault;
    tab.isFirst = isDefault;
    tab.selectionPanel = &panel;
    tab.buttonTarget = target;
    // Draws the unselected look at once, for the default tab as well, which is only flagged here.
    tab.ShowState(false, _group->colorTextDisabled);
    // Appended in the same call that adds the button, which keeps both indexes equal: the third
    // tab has sibling index 2 and its panel is objectsToSwap[2].
    _group->objectsToSwap.emplace_back(&panel.GetGameObject());
    return tab;
}

}  // namespace jigsaw
