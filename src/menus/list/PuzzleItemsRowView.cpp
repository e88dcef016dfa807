/*
 * Keeps a row's tiles in display order and passes the callback, the entries and the release of
 * textures on to them. An empty Ref is skipped, but its slot still counts in ViewCount and keeps
 * the places of the tiles after it.
 */
#include "menus/list/PuzzleItemsRowView.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace jigsaw {

PuzzleItemView* PuzzleItemsRowView::View(int index) const {
    if (index < 0 || index >= ViewCount()) return nullptr;
    return _itemViews[static_cast<std::size_t>(index)].Get();
}

void PuzzleItemsRowView::AddView(PuzzleItemView& view) { _itemViews.emplace_back(&view); }

void PuzzleItemsRowView::RemoveView(int index) {
    if (index < 0 || index >= ViewCount()) return;
    // The slot is erased even if its Ref is empty, so a caller that removes tiles until ViewCount
    // is low enough gets there.
    if (PuzzleItemView* view = View(index)) Destroy(view->GetGameObject());
    _itemViews.erase(_itemViews.begin() + index);
}

void PuzzleItemsRowView::SetData(const PuzzleItemView::Callback& callback, PuzzleScrollBaseViewHolder* holder,
                                 int rowCount) {
    _rowCount = rowCount;
    for (const Ref<PuzzleItemView>& view : _itemViews)
        if (view) view->SetData(callback, holder);
}

void PuzzleItemsRowView::UpdateViews(const PuzzleModel::ModelList& entries) {
    // A lasting null entry lets the choice below bind by reference, without copying a pointer for
    // each tile.
    static const PuzzleModel::ModelPtr none;
    for (std::size_t i = 0; i < _itemViews.size(); ++i) {
        if (PuzzleItemView* view = _itemViews[i].Get()) view->UpdateViews(i < entries.size() ? entries[i] : none);
    }
}

void PuzzleItemsRowView::RecycleModels() {
    for (const Ref<PuzzleItemView>& view : _itemViews)
        if (view) view->DestroyTexture();
}

}  // namespace jigsaw
