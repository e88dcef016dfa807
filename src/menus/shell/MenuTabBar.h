// Builds the bottom menu: a white bar along the bottom edge holding the tab group, with one button per
// tab (an icon over its label) spread evenly over the visible tabs.
#pragma once

#include <string>
#include <string_view>

#include "core/BottomMenuItem.h"

namespace jigsaw {

class RectTransform;
class SelectionPanel;
class TabButton;
class TabGroup;
class Transform;

class MenuTabBar {
public:
    static constexpr float TopBarHeight = 200.0f;
    static constexpr float BottomMenuHeight = 230.0f;

    // The bar (named "BottomMenu", with MenuBottomPanel and TabGroup) under root.
    explicit MenuTabBar(Transform& root);

    TabGroup& Group() { return *_group; }
    // Buttons join in the order added, which is also the order of their panels.
    TabButton& AddTab(BottomMenuItem target, std::string name, std::string_view icon, std::string_view labelKey,
                      SelectionPanel& panel, bool isDefault);

private:
    TabGroup* _group = nullptr;
    RectTransform* _tabs = nullptr;
};

}  // namespace jigsaw
