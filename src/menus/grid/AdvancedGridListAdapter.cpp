/*
 * Supplies the row list with a views holder suited to each kind of row and to the number of tiles
 * per row. When a holder is asked for, the row's model gives its kind, the kind picks a row
 * template and perhaps a tile template, and the row view is built under the scroll content. The
 * count stored by Initialize steers both the featured template and the data given to the holder,
 * so it has to be set before holders are created.
 */
#include "menus/grid/AdvancedGridListAdapter.h"

#include "menus/grid/GridTemplates.h"
#include "platform/core/Log.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

void AdvancedGridListAdapter::Initialize(int rowsCount) {
    _rowsCount = rowsCount;
    PuzzleViewsScrollAdapter::Initialize();
}

// Both outputs are cleared first, so a kind without a case, or a featured row with a count other
// than 2, 3 or 4, ends as false. A null tile with a true result is normal: featured, categories
// and collections rows set no tile template.
bool AdvancedGridListAdapter::TemplatesFor(PuzzleScrollModelType type, const PuzzleRowTemplate*& row,
                                           PuzzleItemTemplate& tile) const {
    const PuzzleViewsScrollParams& p = Params();
    tile = nullptr;
    row = nullptr;
    switch (type) {
        case PuzzleScrollModelType::Standard:
            row = &p.standardPuzzlesRow;
            tile = p.standardPuzzleView;
            break;
        case PuzzleScrollModelType::Featured:
            if (_rowsCount == 2) row = &p.featuredSection;
            else if (_rowsCount == 3) row = &p.featuredSection3;
            else if (_rowsCount == 4) row = &p.featuredSection4;
            break;
        // A collection's pictures come in rows of the tiles per row, like any other pictures, so
        // their row gets its tiles at run time too (its template's fixed pair would hide a third).
        case PuzzleScrollModelType::CollectionDetail:
            row = &p.collectionDetailSection;
            tile = GridTemplates::collectionDetailTile;
            break;
        case PuzzleScrollModelType::Categories: row = &p.categoriesSection; break;
        case PuzzleScrollModelType::Collections: row = &p.collectionsSection; break;
    }
    return row != nullptr && row->IsValid();
}

std::unique_ptr<ViewsHolder> AdvancedGridListAdapter::CreateViewsHolder(int itemIndex) {
    const PuzzleScrollModelPtr& model = Data().at(static_cast<std::size_t>(itemIndex));
    const PuzzleRowTemplate* row = nullptr;
    PuzzleItemTemplate tile = nullptr;
    ScrollRect* scroll = Scroll();
    // The order matters: the model is tested before its kind is read, and row may be dereferenced
    // below only because TemplatesFor returned true.
    if (!model || !TemplatesFor(model->CachedType, row, tile) || scroll == nullptr || scroll->Content() == nullptr) {
        Log::Error("Unrecognized model type: {}", model ? ModelTypeName(model->CachedType) : "none");
        return nullptr;
    }
    std::unique_ptr<PuzzleScrollBaseViewHolder> holder = MakeHolder(model->CachedType);
    PuzzleItemsRowView& view = row->build(*scroll->Content());
    holder->Init(static_cast<RectTransform&>(view.GetTransform()), tile);
    holder->SetData(SelectedCallback(), _rowsCount, tile);
    return holder;
}

}  // namespace jigsaw
