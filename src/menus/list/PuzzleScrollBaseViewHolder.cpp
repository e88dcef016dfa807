/*
 * Binds one reusable row view to the row model it currently shows. Init must come first, as it
 * finds the row component that the other calls work through; without one they leave the scene
 * unchanged. SetData then settles the tile count and callback, UpdateViews shows a model, and
 * RecycleModels releases its textures until the next UpdateViews.
 */
#include "menus/list/PuzzleScrollBaseViewHolder.h"

#include "platform/scene/GameObject.h"

namespace jigsaw {

void PuzzleScrollBaseViewHolder::Init(RectTransform& rowRoot, PuzzleItemTemplate tileTemplate) {
    root = &rowRoot;
    _tileTemplate = tileTemplate;
    CollectViews();
}

void PuzzleScrollBaseViewHolder::CollectViews() {
    if (root) _itemsRowView = root->GetGameObject().GetComponent<PuzzleItemsRowView>();
}

void PuzzleScrollBaseViewHolder::UpdateViews(const PuzzleScrollModelPtr& model) {
    _shown = model;
    _released = false;
    static const PuzzleModel::ModelList none;
    // A null model passes an empty list, which hides the tiles instead of leaving the previous
    // row's pictures.
    if (PuzzleItemsRowView* row = ItemsRowView()) row->UpdateViews(model ? model->TextureModels : none);
}

float PuzzleScrollBaseViewHolder::UpdateSize() {
    PuzzleItemsRowView* row = ItemsRowView();
    if (row == nullptr || !root) return 0;
    const float height = row->GetSize();
    // The size is written only when the height differs, and the width is kept.
    if (root->SizeDelta().y != height) root->SetSizeDelta({root->SizeDelta().x, height});
    return height;
}

void PuzzleScrollBaseViewHolder::SetData(const PuzzleItemView::Callback& callback, int rowCount,
                                         PuzzleItemTemplate tileTemplate) {
    // The tile count is settled first so that newly made tiles also receive the callback and
    // holder.
    RecreateViews(rowCount, tileTemplate);
    if (PuzzleItemsRowView* row = ItemsRowView()) row->SetData(callback, this, rowCount);
}

// Tiles come off the end, so the remaining ones keep their indices. Without a template the row
// keeps the tiles it was built with, whatever rowCount says.
void PuzzleScrollBaseViewHolder::RecreateViews(int rowCount, PuzzleItemTemplate tileTemplate) {
    PuzzleItemsRowView* row = ItemsRowView();
    if (tileTemplate == nullptr || row == nullptr) return;
    while (row->ViewCount() > rowCount) row->RemoveView(row->ViewCount() - 1);
    while (row->ViewCount() < rowCount) row->AddView(tileTemplate(row->GetTransform()));
}

void PuzzleScrollBaseViewHolder::RecycleModels() {
    // Repeated calls do nothing until UpdateViews clears the flag.
    if (_released) return;
    _released = true;
    if (PuzzleItemsRowView* row = ItemsRowView()) row->RecycleModels();
}

}  // namespace jigsaw
