// The views holders of the picture lists: one per row view, matched to rows by their model kind.
#pragma once

#include "menus/list/PuzzleItemsRowView.h"
#include "menus/list/PuzzleScrollBaseModel.h"
#include "platform/ui/lists/ViewsHolder.h"

namespace jigsaw {

class Transform;

// Builds one tile under parent (grid lists add tiles to rows at run time).
using PuzzleItemTemplate = PuzzleItemView& (*)(Transform& parent);

class PuzzleScrollBaseViewHolder : public ViewsHolder {
public:
    virtual PuzzleScrollModelType ModelType() const = 0;

    void Init(RectTransform& rowRoot, PuzzleItemTemplate tileTemplate);
    void CollectViews() override;
    void UpdateViews(const PuzzleScrollModelPtr& model);
    bool CanPresentModelType(PuzzleScrollModelType type) const { return type == ModelType(); }
    // The root takes the row view's height; returns it.
    float UpdateSize();
    void SetData(const PuzzleItemView::Callback& callback, int rowCount, PuzzleItemTemplate tileTemplate);
    // With a template: the row ends with exactly rowCount tiles (extra ones destroyed from the end).
    void RecreateViews(int rowCount, PuzzleItemTemplate tileTemplate);
    // Lets the previews of the shown row go (once until the next bind).
    void RecycleModels();

    PuzzleItemsRowView* ItemsRowView() const { return _itemsRowView.Get(); }
    const PuzzleScrollModelPtr& ShownModel() const { return _shown; }

protected:
    Ref<PuzzleItemsRowView> _itemsRowView;
    PuzzleItemTemplate _tileTemplate = nullptr;
    PuzzleScrollModelPtr _shown;
    bool _released = true;
};

template <PuzzleScrollModelType Kind>
class PuzzleScrollViewHolderOf : public PuzzleScrollBaseViewHolder {
public:
    PuzzleScrollModelType ModelType() const override { return Kind; }
};

class PuzzleScrollStandardViewHolder : public PuzzleScrollViewHolderOf<PuzzleScrollModelType::Standard> {};
class PuzzleScrollFeaturedViewHolder : public PuzzleScrollViewHolderOf<PuzzleScrollModelType::Featured> {};
class PuzzleScrollCategoriesViewHolder : public PuzzleScrollViewHolderOf<PuzzleScrollModelType::Categories> {};
class PuzzleScrollCollectionsViewHolder : public PuzzleScrollViewHolderOf<PuzzleScrollModelType::Collections> {};
class PuzzleScrollCollectionDetailViewHolder
    : public PuzzleScrollViewHolderOf<PuzzleScrollModelType::CollectionDetail> {};

}  // namespace jigsaw
