/*
 * Keeps a view square by writing one side length to its rectangle, its viewHeight and, where it
 * has one, its layout element.
 */
#include "menus/grid/ResizeView.h"

#include "content/store/UserDataStorage.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/ui/layout/LayoutElement.h"

namespace jigsaw {

void ResizeView::Awake() {
    // A layout element assigned beforehand is kept; only a missing one is looked up.
    if (!layoutElement) layoutElement = GetGameObject().GetComponent<LayoutElement>();
    Resize(UserDataStorage::GetGridSize());
}

void ResizeView::Resize(float side) {
    viewHeight = side;
    RectOf(*this).SetSizeDelta({side, side});
    if (LayoutElement* e = layoutElement.Get()) {
        e->SetMinWidth(side);
        e->SetMinHeight(side);
        e->SetPreferredWidth(side);
        e->SetPreferredHeight(side);
    }
}

}  // namespace jigsaw
