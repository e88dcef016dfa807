/*
 * Feeds a recycling grid from a list of cell models, one model per cell index. Initialize reads
 * the tiles per row and the cell size and empties the list, then SetModels hands over the cells
 * and resets the count. The grid list asks this class for row holders and cell holders, and for
 * each cell to be bound it looks the model up by index, requests the preview and updates the tile.
 * A tap travels from the tile through the shared callback to the PuzzleSelected event. SetParams
 * has to come before cells are made, since it brings the cell template.
 */
#include "menus/grid/SimpleGridListAdapter.h"

#include <algorithm>

#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "menus/grid/GridCellViewsHolder.h"
#include "menus/grid/GridItemsRowView.h"
#include "services/i18n/LocalizedManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

void SimpleGridListAdapter::Awake() {
    // One callback serves the tiles of this grid, so it must be set before the first cell is made.
    // It holds this adapter by plain pointer.
    _callback = [this](const PuzzleModel::ModelPtr& entry) { OnPuzzleSelected(entry); };
}

void SimpleGridListAdapter::SetParams(SimpleGridParams params) {
    _params = params;
    // Padding and spacing go to the list at once; the cell template is read later, when a cell is
    // made.
    SetPadding(_params.paddingTop, _params.paddingBottom);
    SetCellSpacing(_params.spacing);
}

void SimpleGridListAdapter::OnEnable() {
    RecyclingGridList::OnEnable();
    // Titles are redrawn once the strings of a new language are in, not when the language changes.
    LocalizedManager::OnLoadStrings.Add(this, &SimpleGridListAdapter::UpdateViews);
}

void SimpleGridListAdapter::OnDisable() {
    LocalizedManager::OnLoadStrings.Remove(this, &SimpleGridListAdapter::UpdateViews);
    RecyclingGridList::OnDisable();
}

void SimpleGridListAdapter::Initialize() {
    // The cells per row and their size go in before the list is reset or set up, so that rows are
    // made with the new values.
    SetCellsPerRow(UserDataStorage::RowsCount());
    const float side = UserDataStorage::GetGridSize();
    SetCellSize({side, side});
    _params.defaultItemSize = {side, side};
    // The models are emptied together with the count, so no index refers to a cell of the old
    // list.
    _models = GridPuzzleScrollModels{};
    if (IsInitialized()) ResetCells(0);
    else RecyclingGridList::Initialize();
}

void SimpleGridListAdapter::SetModels(GridPuzzleScrollModels cells) {
    // The models are replaced before the reset, because cells bound from then on are looked up in
    // _models.
    _models = std::move(cells);
    ResetCells(static_cast<int>(_models.size()));
}

void SimpleGridListAdapter::Refresh(bool, bool) {
    // Raising the flag makes ComputeModelSize drop its stored width; UpdateViews leaves the flags,
    // and so the widths, alone. Both arguments are ignored.
    for (const GridPuzzleScrollModelPtr& m : _models)
        if (m) m->hasPendingFlexibleWidthChange = true;
    ResetCells(static_cast<int>(_models.size()));
}

void SimpleGridListAdapter::ScrollToLastItem(int index) {
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr || scroll->Content() == nullptr) return;
    if (index > 0 && index < scroll->Content()->ChildCount()) ScrollToCell(index, 0);
}

const GridPuzzleScrollModelPtr* SimpleGridListAdapter::ModelAt(int index) const {
    // An index out of range and an empty slot both give null, so callers need one check. The
    // pointer leads into _models and must not be kept across a change of the list.
    if (index < 0 || index >= static_cast<int>(_models.size()) || !_models[static_cast<std::size_t>(index)]) return nullptr;
    return &_models[static_cast<std::size_t>(index)];
}

std::unique_ptr<CellGroupViewsHolder> SimpleGridListAdapter::GetNewCellGroupViewsHolder(int rowIndex) {
    auto row = std::make_unique<GridCellGroupViewsHolder>();
    GameObject& go = GetGameObject().GetScene().CreateUIObject("GridRow " + std::to_string(rowIndex));
    const float side = CellSize().y;
    auto& element = go.AddComponent<LayoutElement>();
    element.SetMinHeight(side);
    element.SetPreferredHeight(side);
    element.SetMinWidth(GridItemsRowView::RowWidth);
    element.SetPreferredWidth(GridItemsRowView::RowWidth);
    // Packed from the left, the block of a full row centred: a short last row starts where the others do.
    auto& layout = go.AddComponent<HorizontalLayoutGroup>();
    // Three cells of 300 with a spacing of 10 use 900 + 20 = 920. In a row 1000 wide that leaves a
    // margin of 40 on each side; a block wider than the row gets 0.
    const float used = side * static_cast<float>(CellsPerRow()) + _params.spacing * static_cast<float>(CellsPerRow() - 1);
    const float margin = std::max(0.0f, (GridItemsRowView::RowWidth - used) * 0.5f);
    layout.SetPadding({margin, margin, 0, 0});
    layout.SetSpacing(_params.spacing);
    layout.SetChildAlignment(TextAnchor::MiddleLeft);
    // The layout only places the cells; they keep the square size given to them in
    // CreateCellViewsHolder.
    layout.SetChildControlSize(false, false);
    layout.SetChildForceExpand(false, false);
    row->layout = &layout;
    row->layoutElement = &element;
    row->root = &RectOf(go);
    return row;
}

std::unique_ptr<CellViewsHolder> SimpleGridListAdapter::CreateCellViewsHolder() {
    if (_params.cellTemplate == nullptr) {
        Log::Error("SimpleGridListAdapter \"{}\": no cell template", Name());
        return nullptr;
    }
    auto cell = std::make_unique<GridCellViewsHolder>();
    PuzzleItemView& tile = _params.cellTemplate(GetTransform());
    tile.SetSize(CellSize().x);
    // No holder: a tap in this grid leaves the last visited row alone.
    tile.SetData(_callback, nullptr);
    cell->root = &RectOf(tile);
    return cell;
}

Vector2 SimpleGridListAdapter::ComputeModelSize(GridPuzzleScrollBaseModel& model) const {
    // The width is worked out once and then stored in the model until Refresh raises the flag
    // again. With a default width of 300, a weight of 1 gives 300 and a weight of 2 gives 600.
    if (model.hasPendingFlexibleWidthChange) {
        model.computedPreferredWidth = _params.defaultItemSize.x * model.weight;
        model.hasPendingFlexibleWidthChange = false;
    }
    return {model.computedPreferredWidth, model.ComputedPreferredHeight()};
}

void SimpleGridListAdapter::UpdateCellViewsHolder(CellViewsHolder& c) {
    const GridPuzzleScrollModelPtr* model = ModelAt(c.ItemIndex);
    auto& cell = static_cast<GridCellViewsHolder&>(c);
    PuzzleItemView* tile = cell.PuzzleItem();
    // Without a model or a tile nothing is bound, and no preview is requested.
    if (model == nullptr || tile == nullptr) return;
    const Vector2 size = ComputeModelSize(**model);
    const PuzzleModel::ModelPtr& entry = (*model)->TextureModel;
    // The preview is skipped when there is no texture controller or no entry; the tile is updated
    // either way.
    if (TexturesController* textures = TexturesController::Instance(); textures != nullptr && entry)
        textures->AddToQueue(entry->Name, false);
    tile->UpdateViews(entry);
    if (LayoutElement* e = tile->Parts().layoutElement.Get()) {
        e->SetPreferredWidth(size.x);
        e->SetPreferredHeight(size.y);
    }
}

void SimpleGridListAdapter::OnBeforeRecycleOrDisableCellViewsHolder(CellViewsHolder& c) {
    const GridPuzzleScrollModelPtr* model = ModelAt(c.ItemIndex);
    if (model != nullptr && (*model)->TextureModel) {
        if (TexturesController* textures = TexturesController::Instance())
            textures->RemoveFromQueue((*model)->TextureModel->Name);
    }
    RecyclingGridList::OnBeforeRecycleOrDisableCellViewsHolder(c);
}

}  // namespace jigsaw
