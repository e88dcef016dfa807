/*
 * Shows a picture list as rows of tiles, feeding catalogue data through the row builder into the
 * grid adapter. The first build waits for the adapter: the base class asks InitializeAdapter
 * whether it is ready, and OnAdapterInitialized then refreshes the catalogue, builds the rows and
 * restores the player's place. Later updates go through UpdateListData, which rebuilds some list
 * kinds and merely binds the others again. The tiles per row are read once in Awake and passed to
 * both the row builder and the adapter, which have to agree on them.
 */
#include "menus/grid/GridPuzzlesSelectionPanel.h"

#include "content/store/UserDataStorage.h"
#include "menus/grid/AdvancedGridListAdapter.h"
#include "menus/grid/GridTemplates.h"
#include "menus/shell/TabGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

namespace {


}  // namespace

GridPuzzlesSelectionPanel& GridPuzzlesSelectionPanel::Build(Transform& parent, MenuListType type, std::string_view name,
                                                            SelectionPanelFrame::Options options) {
    GameObject& object = SelectionPanelFrame::PanelObject(parent, std::string(name));
    SelectionPanelFrame frame =
        SelectionPanelFrame::Build(object, std::string(name), SelectionPanelFrame::ForList(type, options));
    auto& adapter = frame.scroll->GetGameObject().AddComponent<AdvancedGridListAdapter>();
    adapter.SetParams(GridTemplates::AdvancedParams());
    auto& panel = object.AddComponent<GridPuzzlesSelectionPanel>();
    panel.menuListType = type;
    panel._simpleGridAdapter = &adapter;
    panel.SetFrame(std::move(frame));
    // Activation comes last because OnEnable reads the list kind, the adapter and the frame's buy
    // button, all of which are set above.
    object.SetActive(true);
    return panel;
}

void GridPuzzlesSelectionPanel::Awake() { rowsCount = UserDataStorage::RowsCount(); }

void GridPuzzlesSelectionPanel::ListenToAdapter(bool on) {
    BindAdapter(Adapter(), on);
}

// True means the caller has to run OnAdapterInitialized itself. False means either that there is
// no adapter or that its set-up has just been started here, in which case the build is left to the
// adapter's report.
bool GridPuzzlesSelectionPanel::InitializeAdapter() {
    AdvancedGridListAdapter* adapter = Adapter();
    if (adapter == nullptr) return false;
    // Set up already (its own Start ran first): it has reported, so the panel builds at once.
    if (adapter->IsInitialized()) return true;
    adapter->Initialize(rowsCount);
    return false;
}

void GridPuzzlesSelectionPanel::OnAdapterInitialized() {
    _isInitialised = true;
    RefreshCatalogue();
    PuzzleListFill fill;
    // A failed fill leaves the current rows alone and also skips the scrolling and the tab change
    // below.
    if (!FillLists(true, fill)) return;
    PuzzleScrollModels rows =
        PuzzleListRows::Build(fill.content, rowsCount, menuListType == MenuListType::CollectionsDetail);
    if (menuListType == MenuListType::All && UserDataStorage::IsCollectionsAddOnMainList()) {
        rows = PuzzleListRows::MixInCollections(std::move(rows), fill.allCollections, UserDataStorage::FreqCollectionsInMainList,
                                                _featureCollection ? std::string_view(_featureCollection->Name) : "");
    }
    // Empties the adapter's row list and hands it the current count before the new rows go in.
    if (AdvancedGridListAdapter* adapter = Adapter()) adapter->Initialize(rowsCount);
    ShowRows(std::move(rows));
    OpenDetailsOnReturn();
    // Comes after ShowRows, since the scroll target is checked against the children of the scroll
    // content.
    if (ReturnsToLastItem()) ScrollToLastItem();
    if (TabGroup* tabs = Tabs()) tabs->GoToLastActiveTab();
}

void GridPuzzlesSelectionPanel::UpdateListData() {
    if (!_isInitialised) {
        // Nothing is built yet, so this runs the first build instead; that path fills the list
        // itself, hence the return.
        FirstFrame();
        return;
    }
    // A refresh of the main list, the categories or the collections would only empty them; their
    // rows stay and are bound again.
    if (menuListType == MenuListType::All || menuListType == MenuListType::Categories ||
        menuListType == MenuListType::Collections) {
        if (AdvancedGridListAdapter* adapter = Adapter()) adapter->UpdateAllViews();
        return;
    }
    PuzzleListFill fill;
    if (!FillLists(false, fill)) return;
    // Only the standard pictures are passed on; the other three parts of the content stay empty,
    // so a refreshed list consists of picture rows alone.
    PuzzleScrollModels rows = PuzzleListRows::Build({{}, fill.content.standard, {}, {}}, rowsCount,
                                                    menuListType == MenuListType::CollectionsDetail);
    if (AdvancedGridListAdapter* adapter = Adapter()) adapter->Initialize(rowsCount);
    ShowRows(std::move(rows));
}

void GridPuzzlesSelectionPanel::ShowRows(PuzzleScrollModels rows) {
    // Has to look at rows before they are moved into the adapter below. It also runs without an
    // adapter, so the empty page still follows the data.
    ShowEmptyPage(rows.empty());
    AdvancedGridListAdapter* adapter = Adapter();
    if (adapter == nullptr) return;
    adapter->SetModels(std::move(rows));
    adapter->UpdateAllViews();
}

void GridPuzzlesSelectionPanel::ScrollToLastItem() {
    AdvancedGridListAdapter* adapter = Adapter();
    if (adapter == nullptr || adapter->Scroll() == nullptr || adapter->Scroll()->Content() == nullptr) return;
    const int index = UserDataStorage::LastVisitedPuzzleIndex;
    // The bound is the number of children under the content, not the number of models: with 5
    // children, indices 1 to 4 scroll, while 0, negative or larger values leave the list where it
    // is.
    if (index > 0 && index < adapter->Scroll()->Content()->ChildCount()) adapter->ScrollTo(index, 0);
}

}  // namespace jigsaw
