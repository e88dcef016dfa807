// One row of a picture list: its tiles in order and its height.
#pragma once

#include <vector>

#include "menus/tiles/PuzzleItemView.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class PuzzleScrollBaseViewHolder;

class PuzzleItemsRowView : public Component {
public:
    int ViewCount() const { return static_cast<int>(_itemViews.size()); }
    float ViewHeight() const { return _viewHeight; }
    void SetViewHeight(float height) { _viewHeight = height; }
    float GetSize() const { return _viewHeight; }
    int RowCount() const { return _rowCount; }
    PuzzleItemView* View(int index) const;

    void AddView(PuzzleItemView& view);
    // Removes the tile from the row and destroys it.
    void RemoveView(int index);
    virtual void SetData(const PuzzleItemView::Callback& callback, PuzzleScrollBaseViewHolder* holder, int rowCount);
    // Tile i shows entry i; a tile without an entry is hidden.
    void UpdateViews(const PuzzleModel::ModelList& entries);
    // Every tile lets its preview go.
    void RecycleModels();

private:
    float _viewHeight = 516;
    std::vector<Ref<PuzzleItemView>> _itemViews;
    int _rowCount = 2;
};

}  // namespace jigsaw
