/*
 * Fills the puzzles grid for the current sub-tab and steps aside when that is the collections one.
 * The strip's event reaches OnListTypeChanged, which stores the type and calls UpdateListData;
 * FillSubTab then picks the puzzles and ShowList hands them to the adapter. Until the adapter is
 * initialized, updates go through FirstFrame instead, and OnAdapterInitialized does the first
 * fill. This panel and the collections panel take turns being active, and the subscription to the
 * strip outlives those switches.
 */
#include "menus/my/MyPuzzlesSelectionPanel.h"

#include "content/store/UserDataStorage.h"
#include "menus/grid/GridTemplates.h"
#include "menus/grid/SimpleGridPuzzlesSelectionPanel.h"
#include "menus/my/MyPuzzleListPanel.h"
#include "menus/my/MyPuzzleLists.h"
#include "menus/my/MyPuzzlesCollectionsSelectionPanel.h"
#include "menus/shell/TabGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/widgets/Button.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {

namespace {


const char* EmptyKey(MyPuzzleListType type) {
    switch (type) {
        case MyPuzzleListType::InProgress: return "mypuzzles_empty_in_progress";
        case MyPuzzleListType::Finished: return "mypuzzles_empty_finished";
        case MyPuzzleListType::MyCollections: return "mypuzzles_empty_collections";
        case MyPuzzleListType::MyPuzzles: break;
    }
    return "mypuzzles_empty_all";
}

}  // namespace

MyPuzzlesSelectionPanel& MyPuzzlesSelectionPanel::Build(Transform& parent, float topInset) {
    GameObject& object = SelectionPanelFrame::PanelObject(parent, "MyPuzzlesGrid");
    SelectionPanelFrame::Options options;
    options.topInset = topInset;
    options.emptyIcon = "favorite";
    options.emptyKey = EmptyKey(MyPuzzleListType::MyPuzzles);
    options.openLibraryKey = "mypuzzles_open_library";
    SelectionPanelFrame frame = SelectionPanelFrame::Build(object, "MyPuzzles", options);
    // The adapter is added through frame.scroll, so this must happen before the frame is moved
    // into the panel below.
    auto& adapter = frame.scroll->GetGameObject().AddComponent<SimpleGridListAdapter>();
    SimpleGridParams params;
    params.cellTemplate = &GridTemplates::PuzzleTile;
    adapter.SetParams(params);
    auto& panel = object.AddComponent<MyPuzzlesSelectionPanel>();
    panel.menuListType = MenuListType::My;
    panel._simpleGridAdapter = &adapter;
    panel.SetFrame(std::move(frame));
    object.SetActive(true);
    return panel;
}

const GridPuzzleScrollModels& MyPuzzlesSelectionPanel::Shown() const {
    // A static empty list lets the method return a reference that stays valid when there is no
    // adapter.
    static const GridPuzzleScrollModels none;
    return Adapter() != nullptr ? Adapter()->Models() : none;
}

void MyPuzzlesSelectionPanel::ListenToAdapter(bool on) {
    // Keeps the button's listener from being added twice when the state has not changed.
    if (on == _listening) return;
    _listening = on;
    if (Button* open = Frame().openLibraryButton.Get()) {
        if (on) open->onClick.AddListener([this] { OpenLibrary(); });
        else open->onClick.RemoveAllListeners();
    }
    // The last argument is true until OnAdapterInitialized has set _built, so later bindings
    // differ from the first.
    BindAdapter(Adapter(), on, !_built);
}

void MyPuzzlesSelectionPanel::Start() {
    // Subscribes before FirstFrame, so a sub-tab chosen while the adapter is still initializing is
    // not missed.
    if (!_isInitialised) {
        if (MyPuzzleListPanel* strip = myPuzzleListPanel.Get())
            strip->OnListTypeChanged.Add(this, &MyPuzzlesSelectionPanel::OnListTypeChanged);
    }
    FirstFrame();
    // Nothing has been tapped yet, so the starting sub-tab's pill is highlighted here.
    if (MyPuzzleListPanel* strip = myPuzzleListPanel.Get()) strip->SetActiveView(myPuzzleListType);
}

// The subscription ends here and not in OnDisable: the panel disables itself for the collections
// sub-tab and must still hear the next tap to come back.
void MyPuzzlesSelectionPanel::OnDestroy() {
    if (MyPuzzleListPanel* strip = myPuzzleListPanel.Get())
        strip->OnListTypeChanged.Remove(this, &MyPuzzlesSelectionPanel::OnListTypeChanged);
}

void MyPuzzlesSelectionPanel::OnDisable() {
    GridSelectionPanelBase::OnDisable();
    ClearData();
}

// True means the adapter was ready before this call; a call that starts the initialization still
// returns false.
bool MyPuzzlesSelectionPanel::InitializeAdapter() {
    SimpleGridListAdapter* adapter = Adapter();
    if (adapter == nullptr) return false;
    if (adapter->IsInitialized()) return true;
    adapter->Initialize();
    return false;
}

// Returns the puzzles to show, and also sets the empty page's message and switches the panels. For
// MyCollections it returns an empty list, so the caller's ShowList empties the hidden grid.
PuzzleModel::ModelList MyPuzzlesSelectionPanel::FillSubTab() {
    // The one empty page serves several sub-tabs, so its message is set again for the current type
    // on each fill.
    if (GameObject* page = Frame().emptyPanel.Get()) {
        if (Transform* message = page->GetTransform().Find("Message"))
            if (auto* text = message->GetGameObject().GetComponent<LocalizedText>()) text->SetKey(EmptyKey(myPuzzleListType));
    }
    if (myPuzzleListType == MyPuzzleListType::MyCollections) {
        // The collections panel shows this sub-tab.
        if (MyPuzzlesCollectionsSelectionPanel* collections = myPuzzlesCollectionsSelectionPanel.Get())
            collections->GetGameObject().SetActive(true);
        GetGameObject().SetActive(false);
        return {};
    }
    if (_puzzleModel == nullptr) _puzzleModel = &PuzzleModel::GetInstance();
    PuzzleModel::ModelList puzzles = MyPuzzleLists::Puzzles(*_puzzleModel, myPuzzleListType);
    // The page is only ever shown here; the callers hide it before they call, so a filled sub-tab
    // does not keep the page of an empty one. Only the MyPuzzles sub-tab reports being empty.
    if (puzzles.empty()) {
        ShowEmptyPage(true);
        if (myPuzzleListType == MyPuzzleListType::MyPuzzles) MonitoringActions::ActionMyTabEmptyPage();
    }
    return puzzles;
}

void MyPuzzlesSelectionPanel::ShowList(const PuzzleModel::ModelList& puzzles) {
    SimpleGridListAdapter* adapter = Adapter();
    if (adapter == nullptr) return;
    PuzzleListContent content;
    content.standard = puzzles;
    adapter->Initialize();
    adapter->SetModels(SimpleGridPuzzlesSelectionPanel::Cells(content, menuListType == MenuListType::CollectionsDetail));
}

// The order matters: the empty page is hidden before FillSubTab, which may show it again, and the
// scroll comes last because it needs the cells that ShowList has set.
void MyPuzzlesSelectionPanel::OnAdapterInitialized() {
    ShowEmptyPage(false);
    // The first fill must happen once; ShowList calls Initialize again on each later fill, which
    // should not lead back here.
    StopHearingInitialized(Adapter());
    _built = true;
    _isInitialised = true;
    RefreshCatalogue();
    ShowList(FillSubTab());
    OpenDetailsOnReturn();
    if (ReturnsToLastItem()) ScrollToLastItem();
}

void MyPuzzlesSelectionPanel::UpdateListData() {
    ShowEmptyPage(false);
    if (!_isInitialised) {
        // The grid cannot be filled yet; OnAdapterInitialized will fill it from the type stored at
        // that time.
        FirstFrame();
        return;
    }
    ShowList(FillSubTab());
}

// Starts from the grid being active and the collections panel hidden, whichever was showing
// before. If the new type is MyCollections, FillSubTab reverses both switches.
void MyPuzzlesSelectionPanel::OnListTypeChanged(MyPuzzleListType type) {
    GetGameObject().SetActive(true);
    if (MyPuzzlesCollectionsSelectionPanel* collections = myPuzzlesCollectionsSelectionPanel.Get())
        collections->GetGameObject().SetActive(false);
    // Stored before the update, because FillSubTab and the empty message read the type from the
    // field.
    myPuzzleListType = type;
    UpdateListData();
}

void MyPuzzlesSelectionPanel::OpenLibrary() {
    TabGroup* tabs = Tabs();
    if (tabs == nullptr) return;
    // The collections tab is used only for the collections sub-tab and while collections are
    // enabled; otherwise the first tab opens.
    if (myPuzzleListType == MyPuzzleListType::MyCollections && UserDataStorage::IsCollectionsEnabled()) tabs->GoToCollectionTab();
    else tabs->GoToFirstTab();
}

void MyPuzzlesSelectionPanel::ClearData() {
    SimpleGridListAdapter* adapter = Adapter();
    // Runs on each disable but does nothing unless clearOnDisable is set, which it is not by
    // default, so the grid normally keeps its cells while hidden.
    if (clearOnDisable && adapter != nullptr && adapter->CellsCount() > 0) adapter->SetModels({});
}

void MyPuzzlesSelectionPanel::ScrollToLastItem() {
    if (SimpleGridListAdapter* adapter = Adapter()) adapter->ScrollToLastItem(UserDataStorage::LastVisitedPuzzleIndex);
}

}  // namespace jigsaw
