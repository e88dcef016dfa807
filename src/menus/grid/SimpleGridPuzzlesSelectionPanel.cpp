/*
 * Shows a catalogue list as one flat grid and decides when its cells are built anew and when they
 * are only bound again. Build puts the adapter and the panel on an inactive object and then
 * activates it. The first build runs through OnAdapterInitialized, later updates through
 * UpdateListData; both fill a PuzzleListFill, turn it into cell models with Cells and pass them to
 * ShowCells, which switches the empty page and loads the adapter. _isInitialised separates the two
 * paths, and _built keeps the adapter's first notification from being heard again.
 */
#include "menus/grid/SimpleGridPuzzlesSelectionPanel.h"

#include "content/store/UserDataStorage.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

namespace {


template <class Model>
void Append(GridPuzzleScrollModels& cells, const PuzzleModel::ModelList& entries) {
    // Empty entries are skipped, so there can be fewer cells than entries. The order is kept, and
    // Model sets the kind of cell.
    for (const PuzzleModel::ModelPtr& entry : entries)
        if (entry) cells.push_back(std::make_shared<Model>(entry));
}

}  // namespace

SimpleGridPuzzlesSelectionPanel& SimpleGridPuzzlesSelectionPanel::Build(Transform& parent, MenuListType type,
                                                                        std::string_view name,
                                                                        PuzzleItemTemplate cellTemplate,
                                                                        SelectionPanelFrame::Options options) {
    GameObject& object = SelectionPanelFrame::PanelObject(parent, std::string(name));
    SelectionPanelFrame frame =
        SelectionPanelFrame::Build(object, std::string(name), SelectionPanelFrame::ForList(type, options));
    // The adapter sits on the scroll area's object, and frame.scroll is used here while the frame
    // is still whole; it is moved into the panel further down.
    auto& adapter = frame.scroll->GetGameObject().AddComponent<SimpleGridListAdapter>();
    SimpleGridParams params;
    params.cellTemplate = cellTemplate;
    adapter.SetParams(params);
    auto& panel = object.AddComponent<SimpleGridPuzzlesSelectionPanel>();
    panel.menuListType = type;
    panel._simpleGridAdapter = &adapter;
    panel.SetFrame(std::move(frame));
    // Activation comes last: the panel needs its list kind, adapter and frame in place when it
    // wakes.
    object.SetActive(true);
    return panel;
}

GridPuzzleScrollModels SimpleGridPuzzlesSelectionPanel::Cells(const PuzzleListContent& content, bool collectionDetail) {
    GridPuzzleScrollModels cells;
    // Room for the largest possible result. With 1 featured entry, 2 categories, no collections
    // and 5 pictures that is 8 cells: index 0, then 1 to 2, then 3 to 7.
    cells.reserve(content.featured.size() + content.categories.size() + content.collections.size() + content.standard.size());
    Append<GridPuzzleScrollFeaturedModel>(cells, content.featured);
    Append<GridPuzzleScrollCategoriesModel>(cells, content.categories);
    Append<GridPuzzleScrollCollectionsModel>(cells, content.collections);
    // The flag changes only the kind of the picture cells, not their number or order.
    if (collectionDetail) Append<GridPuzzleScrollCollectionDetailModel>(cells, content.standard);
    else Append<GridPuzzleScrollStandardModel>(cells, content.standard);
    return cells;
}

GridPuzzleScrollModels SimpleGridPuzzlesSelectionPanel::MixInCollections(GridPuzzleScrollModels cells,
                                                                         const PuzzleModel::ModelList& collections,
                                                                         int freq, std::string_view featureCollection) {
    std::vector<PuzzleModel::ModelPtr> inserted;
    const std::vector<int> at = PuzzleListRows::CollectionInsertionIndices(static_cast<int>(cells.size()), collections,
                                                                           freq, featureCollection, &inserted);
    // The indices rise and are final positions: inserting in order puts each where it belongs.
    for (std::size_t i = 0; i < at.size(); ++i)
        cells.insert(cells.begin() + at[i], std::make_shared<GridPuzzleScrollCollectionsModel>(inserted[i]));
    return cells;
}

void SimpleGridPuzzlesSelectionPanel::ListenToAdapter(bool on) {
    // The first build happens once; later lists come from refreshes.
    BindAdapter(Adapter(), on, !_built);
}

void SimpleGridPuzzlesSelectionPanel::OnDisable() {
    GridSelectionPanelBase::OnDisable();
    ClearData();
}

bool SimpleGridPuzzlesSelectionPanel::InitializeAdapter() {
    SimpleGridListAdapter* adapter = Adapter();
    if (adapter == nullptr) return false;
    if (adapter->IsInitialized()) return true;
    adapter->Initialize();
    // False after a fresh setup, because the build then follows from the adapter's notification,
    // which leads to OnAdapterInitialized; building here as well would do it twice.
    return false;
}

void SimpleGridPuzzlesSelectionPanel::OnAdapterInitialized() {
    // Both flags are set before the lists are filled. If FillLists then fails, a later
    // UpdateListData still takes the refresh path instead of going through the first frame again.
    _isInitialised = true;
    _built = true;
    StopHearingInitialized(Adapter());
    RefreshCatalogue();
    PuzzleListFill fill;
    if (!FillLists(true, fill)) return;
    GridPuzzleScrollModels cells = Cells(fill.content, menuListType == MenuListType::CollectionsDetail);
    // Collections are mixed in only on the main list, and only when the stored setting asks for
    // it.
    if (menuListType == MenuListType::All && UserDataStorage::IsCollectionsAddOnMainList()) {
        cells = MixInCollections(std::move(cells), fill.allCollections, UserDataStorage::FreqCollectionsInMainList,
                                 _featureCollection ? std::string_view(_featureCollection->Name) : "");
    }
    ShowCells(std::move(cells));
    OpenDetailsOnReturn();
    // Scrolling comes after ShowCells, since the reset there starts from a grid without cells.
    if (ReturnsToLastItem()) ScrollToLastItem();
}

void SimpleGridPuzzlesSelectionPanel::UpdateListData() {
    // An update that arrives before the first build starts that build instead of filling the lists
    // here.
    if (!_isInitialised) {
        FirstFrame();
        return;
    }
    // The main list, the categories and the collections are built once (unless cleared when hidden);
    // a refresh binds their cells again.
    const bool builtOnce = menuListType == MenuListType::All || menuListType == MenuListType::Categories ||
                           menuListType == MenuListType::Collections;
    SimpleGridListAdapter* adapter = Adapter();
    // Bound again only while the grid holds cells. After ClearData the models are empty, so these
    // kinds fall through and are filled once more.
    if (builtOnce && adapter != nullptr && !adapter->Models().empty()) {
        adapter->UpdateViews();
        return;
    }
    PuzzleListFill fill;
    if (builtOnce) {
        // Kinds that are built once are filled with the first-build flag even here, the other
        // kinds as a refresh.
        if (!FillLists(true, fill)) return;
    } else if (!FillLists(false, fill)) {
        return;
    }
    ShowCells(Cells(fill.content, menuListType == MenuListType::CollectionsDetail));
}

void SimpleGridPuzzlesSelectionPanel::ShowCells(GridPuzzleScrollModels cells) {
    // Decided before the cells are moved away below; it also happens when there is no adapter.
    ShowEmptyPage(cells.empty());
    SimpleGridListAdapter* adapter = Adapter();
    if (adapter == nullptr) return;
    // Run for every new list, so a changed number of tiles per row or grid size takes effect; the
    // cells must follow it, because it empties the grid.
    adapter->Initialize();
    adapter->SetModels(std::move(cells));
}

void SimpleGridPuzzlesSelectionPanel::ClearData() {
    SimpleGridListAdapter* adapter = Adapter();
    // An empty grid is not reset again. Emptying the models is also what makes the next
    // UpdateListData fill the list instead of only binding it.
    if (clearOnDisable && adapter != nullptr && adapter->CellsCount() > 0) adapter->SetModels({});
}

void SimpleGridPuzzlesSelectionPanel::ScrollToLastItem() {
    // An index of 0 or below makes the adapter leave the scroll position as it is.
    if (SimpleGridListAdapter* adapter = Adapter()) adapter->ScrollToLastItem(UserDataStorage::LastVisitedPuzzleIndex);
}

}  // namespace jigsaw
