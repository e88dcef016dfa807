/*
 * Shows the owned collections as rows and opens the one tapped. The first time, UpdateListData
 * goes through FirstFrame, and the list is filled once OnAdapterInitialized runs; after that each
 * enable or update rebuilds it directly through Show. A tap writes the selection to the preference
 * store and then asks the state controller to swap the area for the collection's details.
 */
#include "menus/my/MyPuzzlesCollectionsSelectionPanel.h"

#include "content/special/SpecialPieceController.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "menus/list/PuzzleRowTemplates.h"
#include "menus/list/PuzzleViewsScrollAdapter.h"
#include "menus/my/MyPuzzleLists.h"
#include "menus/popup/PuzzleGameStateController.h"
#include "menus/shell/TabGroup.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {

namespace {


}  // namespace

MyPuzzlesCollectionsSelectionPanel& MyPuzzlesCollectionsSelectionPanel::Build(Transform& parent, float topInset) {
    GameObject& object = SelectionPanelFrame::PanelObject(parent, "MyCollectionsList");
    SelectionPanelFrame::Options options;
    options.topInset = topInset;
    options.emptyIcon = "collections";
    options.emptyKey = "mypuzzles_empty_collections";
    options.openLibraryKey = "mypuzzles_open_collections";
    SelectionPanelFrame frame = SelectionPanelFrame::Build(object, "MyCollections", options);
    // The adapter sits on the scroll object and is reached through the frame, so this must come
    // before the frame is moved into the panel.
    auto& adapter = frame.scroll->GetGameObject().AddComponent<PuzzleViewsScrollAdapter>();
    adapter.SetParams(PuzzleRowTemplates::Default());
    auto& panel = object.AddComponent<MyPuzzlesCollectionsSelectionPanel>();
    panel.menuListType = MenuListType::Collections;
    panel._scrollAdapter = &adapter;
    panel.SetFrame(std::move(frame));
    // Shown only for its sub-tab.
    return panel;
}

void MyPuzzlesCollectionsSelectionPanel::ListenToAdapter(bool on) {
    // Repeated calls with the same state do nothing, so the button does not collect a second
    // listener and open the library twice.
    if (on == _listening) return;
    _listening = on;
    if (Button* open = Frame().openLibraryButton.Get()) {
        if (on) open->onClick.AddListener([this] { OpenLibrary(); });
        else open->onClick.RemoveAllListeners();
    }
    BindAdapter(Adapter(), on);
}

void MyPuzzlesCollectionsSelectionPanel::OnEnable() {
    GridSelectionPanelBase::OnEnable();
    if (myPuzzleListType == MyPuzzleListType::MyCollections) UpdateListData();
}

// Returns true only if the adapter was ready before the call. False means that there is no adapter
// or that its initialization was requested just now.
bool MyPuzzlesCollectionsSelectionPanel::InitializeAdapter() {
    PuzzleViewsScrollAdapter* adapter = Adapter();
    if (adapter == nullptr) return false;
    if (adapter->IsInitialized()) return true;
    adapter->Initialize();
    return false;
}

void MyPuzzlesCollectionsSelectionPanel::OnAdapterInitialized() {
    // From here on UpdateListData rebuilds the list at once instead of going through FirstFrame.
    _isInitialised = true;
    RefreshCatalogue();
    if (myPuzzleListType == MyPuzzleListType::MyCollections) Show(true);
}

void MyPuzzlesCollectionsSelectionPanel::UpdateListData() {
    if (!_isInitialised) {
        FirstFrame();
        return;
    }
    Show(false);
}

// Rebuilds the rows from the catalogue. firstBuild picks the ownership test: the first build
// checks coin locks only, a refresh checks every lock, so a collection can drop out between the
// two.
void MyPuzzlesCollectionsSelectionPanel::Show(bool firstBuild) {
    if (_puzzleModel == nullptr) _puzzleModel = &PuzzleModel::GetInstance();
    PuzzleListContent content;
    content.collections = MyPuzzleLists::OwnedCollections(*_puzzleModel, firstBuild);
    // Called for both outcomes, so a page left from an earlier empty list is hidden again.
    ShowEmptyPage(content.collections.empty());
    if (content.collections.empty()) MonitoringActions::ActionCollectionTabEmptyPage();
    PuzzleViewsScrollAdapter* adapter = Adapter();
    if (adapter == nullptr) return;
    // The first build comes from OnAdapterInitialized, so only a refresh has to call Initialize
    // before setting the models.
    if (!firstBuild) adapter->Initialize();
    adapter->SetModels(PuzzleListRows::Build(content, rowsCount, false));
    adapter->UpdateAllViews();
}

void MyPuzzlesCollectionsSelectionPanel::OnPuzzleSelected(const ModelPtr& collection) {
    if (!collection) return;
    PreferenceStore& store = PreferenceStore::Main();
    // The selection is stored before the details panel is opened, and it stays stored even if no
    // controller is found below.
    store.SetString(Constants::SELECTED_SPRITE, collection->Name);
    SpecialPieceController::SaveSelected(*collection);
    store.SetString(Constants::SELECTED_COLLECTION, collection->Name);
    store.SetString(Constants::SELECTED_COLLECTION_TITLE, collection->Title);
    PuzzleGameStateController* controller = StateController();
    if (controller == nullptr) {
        Log::Warning("MyPuzzlesCollectionsSelectionPanel: no PuzzleGameStateController for {}", collection->Name);
        return;
    }
    controller->DisableMyPuzzles();
    controller->ShowCollectionDetailsPanel();
}

void MyPuzzlesCollectionsSelectionPanel::OpenLibrary() {
    TabGroup* tabs = Tabs();
    if (tabs == nullptr) return;
    // With collections switched off there is no collections tab to aim for, so the first tab is
    // used.
    if (UserDataStorage::IsCollectionsEnabled()) tabs->GoToCollectionTab();
    else tabs->GoToFirstTab();
}

}  // namespace jigsaw
