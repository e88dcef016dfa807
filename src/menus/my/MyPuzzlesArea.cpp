/*
 * Assembles the area from the puzzles grid, the collections list and the strip, then links them so
 * that a tap on the strip can swap one panel for the other. The returned struct holds references
 * to the scene objects.
 */
#include "menus/my/MyPuzzlesArea.h"

#include "menus/my/MyPuzzleListPanel.h"
#include "menus/my/MyPuzzlesCollectionsSelectionPanel.h"
#include "menus/my/MyPuzzlesSelectionPanel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"

namespace jigsaw {

MyPuzzlesArea MyPuzzlesArea::Build(Transform& parent, TabGroup* tabGroup) {
    GameObject& root = parent.GetGameObject().GetScene().CreateUIObject("MyPuzzlesArea", &parent);
    // Switched off before the children are built, so no panel is active in the hierarchy while its
    // links are still unset.
    root.SetActive(false);
    RectOf(root).Stretch();
    MyPuzzlesArea area;
    area.root = &root;
    MyPuzzlesSelectionPanel& puzzles = MyPuzzlesSelectionPanel::Build(root.GetTransform(), MyPuzzleListPanel::Height);
    MyPuzzlesCollectionsSelectionPanel& collections =
        MyPuzzlesCollectionsSelectionPanel::Build(root.GetTransform(), MyPuzzleListPanel::Height);
    MyPuzzleListPanel& strip = MyPuzzleListPanel::Build(root.GetTransform());
    // The grid listens to the strip and switches the collections panel, so it needs both.
    puzzles.myPuzzleListPanel = &strip;
    puzzles.myPuzzlesCollectionsSelectionPanel = &collections;
    puzzles.SetTabGroup(tabGroup);
    collections.myPuzzlesSelectionPanel = &puzzles;
    collections.SetTabGroup(tabGroup);
    area.strip = &strip;
    area.puzzles = &puzzles;
    area.collections = &collections;
    return area;
}

}  // namespace jigsaw
