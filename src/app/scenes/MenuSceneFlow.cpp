#include "app/scenes/MenuSceneFlow.h"

#include <cmath>
#include <string>

#include "app/scenes/GameScenes.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/remote/RemoteConfigController.h"
#include "content/special/SpecialPieceController.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "economy/coins/ShopButton.h"
#include "menus/loading/LoadingImageController.h"
#include "menus/shell/TabGroup.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tasks/Awaiters.h"
#include "platform/tasks/TaskHandle.h"

namespace jigsaw {

namespace {

void Select(const std::string& id, int pieces) {
    PreferenceStore& store = PreferenceStore::Main();
    store.SetString(Constants::SELECTED_SPRITE, id);
    store.SetInt(Constants::SELECTED_DIFFICULT_IN_LIST, pieces);
    store.SetInt(Constants::SELECTED_DIFFICULT, pieces);
    // The picture's special-piece record goes with the selection, as the list panels store it.
    if (const PuzzleModel::ModelPtr model = PuzzleModel::GetInstance().FindByName(id)) {
        SpecialPieceController::SaveSelected(*model);
    } else {
        Log::Warning("MainScene: {} is not in the catalogue", id);
    }
}

}  // namespace

void MenuSceneFlow::OnEnable() {
    RemoteConfigController::OnRemoteConfigInitialized.Add(this, &MenuSceneFlow::OnRemoteConfigInitialized);
}

void MenuSceneFlow::OnDisable() {
    RemoteConfigController::OnRemoteConfigInitialized.Remove(this, &MenuSceneFlow::OnRemoteConfigInitialized);
}

void MenuSceneFlow::OnRemoteConfigInitialized() {
    if (tabGroup) tabGroup->RefreshTabs();
    if (shopButton) shopButton->OnCurrencyChanged(UserDataStorage::Currency());
}

void MenuSceneFlow::Start() {
    Log::Info("Perfomance MainScene first frame: {} ms after start",
              static_cast<long long>(std::llround(Time::RealtimeSinceStartup() * 1000.0)));
    StartTask(Run());
}

Task<> MenuSceneFlow::Run() {
    // The tabs subscribe and the popup routes its restart in their first frame.
    co_await NextFrame();
    // A play request carries the picture's catalogue entry, so it waits for the catalogue documents.
    PuzzleModel& model = PuzzleModel::GetInstance();
    for (int i = 0; GameScenes::pendingPlay && i < CatalogueWaitFrames && model.GetData().empty(); ++i) {
        model.UpdatePuzzlesData();
        if (model.GetData().empty()) co_await NextFrame();
    }
    if (GameScenes::pendingPlay) {
        PlayPending();
        co_return;
    }
    if (tabGroup) tabGroup->GoToLastActiveTab();
}

void MenuSceneFlow::PlayPending() {
    const PlayRequest request = *GameScenes::pendingPlay;
    GameScenes::pendingPlay.reset();
    if (!loading) {
        Log::Warning("MainScene: no loading controller for {}", request.pictureId);
        return;
    }
    if (PuzzleModel::GetInstance().GetData().empty()) Log::Warning("MainScene: the catalogue is still empty");
    Log::Info("MainScene: playing {} at {} x {}", request.pictureId, request.pieces, request.pieces);
    GameScenes::forcedUseList = request.useList;
    Select(request.pictureId, request.pieces);
    if (request.tutorial) {
        // The analytics tell a tutorial apart; the picture cache only loads the built-in tutorial
        // picture in one, so it is told only when that is the picture asked for.
        UserDataStorage::IsTutorial = true;
        if (TexturesController* textures = TexturesController::Instance()) {
            textures->IsTutorial = request.pictureId == UserDataStorage::TutorialImageName();
        }
        loading->StartTutorial(request.pictureId, request.pieces, *request.tutorial);
        return;
    }
    if (request.continueGame) loading->ContinueButton(request.pictureId, request.pieces);
    else loading->LoadButton();
}

}  // namespace jigsaw
