// Markers on the menu's panels and popups, so the back key finds them by type wherever the scene puts
// them. MenuBottomPanel also holds the bottom menu's tab group.
#pragma once

#include "menus/shell/CollectionsDetailPanel.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class TabGroup;

class BackPanel : public Component {};
class CategoriesPanel : public Component {};
class CollectionsPanel : public Component {};
class ContinuePanel : public Component {};
class MyPuzzlesPanel : public Component {};
class UnlockPuzzlePanel : public Component {};
class UnlockCollectionPanel : public Component {};

class MenuBottomPanel : public Component {
public:
    Ref<TabGroup> tabGroup;
};

}  // namespace jigsaw
