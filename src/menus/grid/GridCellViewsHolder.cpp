/*
 * Caches the picture tile found on a cell's root object, so PuzzleItem() needs no component
 * lookup; without a root the reference stays as it was.
 */
#include "menus/grid/GridCellViewsHolder.h"

#include "menus/tiles/PuzzleItemView.h"
#include "platform/scene/GameObject.h"

namespace jigsaw {

void GridCellViewsHolder::CollectViews() {
    if (root) _puzzleItemView = root->GetGameObject().GetComponent<PuzzleItemView>();
}

}  // namespace jigsaw
