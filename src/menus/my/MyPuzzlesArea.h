// The "my puzzles" area the bottom menu's "My" tab shows when its sub-tabs are on: the strip of
// sub-tabs along the top, the puzzles grid under it and, for the owned-collections sub-tab, the
// collections list in its place.
#pragma once

#include "platform/scene/Ref.h"

namespace jigsaw {

class GameObject;
class MyPuzzleListPanel;
class MyPuzzlesCollectionsSelectionPanel;
class MyPuzzlesSelectionPanel;
class TabGroup;
class Transform;

struct MyPuzzlesArea {
    // Built hidden (the tab group shows it), stretched over parent.
    static MyPuzzlesArea Build(Transform& parent, TabGroup* tabGroup);

    Ref<GameObject> root;
    Ref<MyPuzzleListPanel> strip;
    Ref<MyPuzzlesSelectionPanel> puzzles;
    Ref<MyPuzzlesCollectionsSelectionPanel> collections;
};

}  // namespace jigsaw
