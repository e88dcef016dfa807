/*
 * Fills the win screen from the catalogue and the texture cache, and leads from it back to the
 * menu scene. UpdateWinScreen shows the finished picture, then stores the offers in nextPuzzles,
 * whose index is also the slot index used by FillSlots and the click handler. Previews not yet
 * loaded come in later through the static download event, counted in _arrivedOffers. Both exits
 * load the main scene; choosing an offer first saves it as the selected picture.
 */
#include "gameplay/win/WinController.h"

#include <fmt/format.h>

#include "board/PuzzleController.h"
#include "content/special/SpecialPieceController.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "economy/ads/AdsShower.h"
#include "core/PopupAnimation.h"
#include "gameplay/win/WinReward.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {

void WinController::Setup(Image& picture, std::vector<MorePuzzleDescriptor> slots, Text* rewardText,
                          PopupAnimation* popupAnimation) {
    imagePuzzleDone = &picture;
    _morePuzzleDescriptors = std::move(slots);
    _rewardText = rewardText;
    _popupAnimation = popupAnimation;
}

// Subscribed in Awake rather than on enable, so the hidden screen already follows the board's
// progress while the puzzle is being played.
void WinController::Awake() { PuzzleController::OnProgressChange.Add(this, &WinController::OnProgressChange); }

// Both events are static and outlive this component, so its handlers must be taken off here or
// they would be called on a destroyed object.
void WinController::OnDestroy() {
    PuzzleController::OnProgressChange.Remove(this, &WinController::OnProgressChange);
    StopListeningDownloads();
}

// The order matters: the finished picture is marked and shown before the next puzzles are looked
// up, and its big texture is released last, after ShowFinishedPicture has fetched it.
void WinController::UpdateWinScreen() {
    TexturesController* textures = TexturesController::Instance();
    if (textures) textures->IsTutorial = false;
    const std::string pictureId = Constants::SelectedSprite();
    PuzzleModel& catalogue = PuzzleModel::GetInstance();
    catalogue.UpdatePuzzle(pictureId);
    ShowFinishedPicture(pictureId);
    if (_rewardText) {
        // The whole row (icon and amount) goes when coins are not shown.
        Transform* row = _rewardText->GetTransform().Parent();
        (row ? row->GetGameObject() : _rewardText->GetGameObject()).SetActive(UserDataStorage::IsCoinsEnabled());
        // Only displays the amount; the coins are added by WinReward::Pay. Both use Amount with
        // the selected difficulty, so a change to the formula reaches the text and the payment
        // together.
        _rewardText->SetText(fmt::format("+{0}", WinReward::Amount(WinReward::CurrentEconomy(),
                                                                   Constants::SelectedDifficult())));
    }
    nextPuzzles = catalogue.FindNextPuzzles();
    FillSlots();
    if (textures) textures->UnloadBigTexture(pictureId);
}

// Progress is set on the model even when the texture is missing; in that case the image keeps what
// it had.
void WinController::ShowFinishedPicture(const std::string& pictureId) {
    if (PuzzleModel::ModelPtr model = PuzzleModel::GetInstance().FindByName(pictureId)) model->Progress = 100;
    TexturesController* textures = TexturesController::Instance();
    TexturePtr big = textures ? textures->TryLoadTexture(pictureId, true) : nullptr;
    if (!big) {
        Log::Warning("WinController: the finished picture {} is not in the cache", pictureId);
        return;
    }
    if (imagePuzzleDone) {
        imagePuzzleDone->SetTexture(big);
        imagePuzzleDone->SetPreserveAspect(true);
    }
}

// Slots beyond the number of offers are hidden. A slot whose preview is not available yet stays
// visible and gets its picture from OnTextureDownloaded.
void WinController::FillSlots() {
    TexturesController* textures = TexturesController::Instance();
    // Counted afresh on each fill, so previews from an earlier fill do not end the listening too
    // soon.
    _arrivedOffers = 0;
    for (std::size_t i = 0; i < _morePuzzleDescriptors.size(); ++i) {
        MorePuzzleDescriptor& slot = _morePuzzleDescriptors[i];
        const bool offered = i < nextPuzzles.size();
        if (slot.view) slot.view->SetActive(offered);
        if (!offered) continue;
        const TextureModel& model = *nextPuzzles[i];
        if (slot.lockView) slot.lockView->SetActive(!model.IsUnlocked);
        TexturePtr preview = textures ? textures->TryLoadTexture(model.Name, false) : nullptr;
        if (preview) {
            if (slot.image) slot.image->SetTexture(preview);
            ++_arrivedOffers;
        }
    }
    // With two offers and one preview ready the count is 1, so the download event is needed; the
    // second arrival makes it 2 and ends the listening. The flag keeps a repeated fill from
    // subscribing twice.
    if (_arrivedOffers <= 1 && !nextPuzzles.empty() && !_listensDownloads) {
        TexturesController::TextureDownloaded.Add(this, &WinController::OnTextureDownloaded);
        _listensDownloads = true;
    }
}

void WinController::OnTextureDownloaded(std::string id, bool isBig, TexturePtr texture) {
    // The slots show small previews, so big textures and empty results are ignored.
    if (isBig || !texture) return;
    for (std::size_t i = 0; i < nextPuzzles.size() && i < _morePuzzleDescriptors.size(); ++i) {
        if (nextPuzzles[i]->Name != id) continue;
        if (_morePuzzleDescriptors[i].image) _morePuzzleDescriptors[i].image->SetTexture(texture);
        ++_arrivedOffers;
    }
    if (_arrivedOffers > 1) StopListeningDownloads();
}

// The flag makes this harmless to call at any time, as OnDestroy does without knowing whether a
// subscription is active.
void WinController::StopListeningDownloads() {
    if (!_listensDownloads) return;
    TexturesController::TextureDownloaded.Remove(this, &WinController::OnTextureDownloaded);
    _listensDownloads = false;
}

void WinController::Show() {
    if (_popupAnimation) {
        _popupAnimation->Show();
    } else {
        GetGameObject().SetActive(true);
    }
}

void WinController::OnNextPuzzleClick(int slot) {
    if (slot < 0 || slot >= static_cast<int>(nextPuzzles.size())) {
        Log::Warning("WinController: no next puzzle in slot {}", slot);
        return;
    }
    const TextureModel& model = *nextPuzzles[static_cast<std::size_t>(slot)];
    // The selection is stored before the scene is loaded, because the next scene can learn of it
    // only through the stored values.
    SpecialPieceController::SaveSelected(model);
    PreferenceStore& store = PreferenceStore::Main();
    store.SetString(Constants::SELECTED_SPRITE, model.Name);
    store.SetString(Constants::OPENNING_PUZZLE_STATE, "Restart");
    // The menu opens its difficulty panel: the picture starts downloading while the menu loads.
    TexturesController* textures = TexturesController::Instance();
    // A locked picture is still selected, but its big texture is not requested.
    if (textures && model.IsUnlocked) textures->TryLoadTexture(model.Name, true, TextureRequest::Asked);
    SceneManager::Get().LoadScene(std::string(Constants::MAIN_SCENE));
}

// The game controller ignores the back key once the win has blocked input, so the shown win screen
// answers it: a player pressing back there expects the menu, not nothing.
void WinController::Update() {
    // Back is ignored while the popup is still animating. Without a popup animation, Update
    // running at all is taken to mean that the screen is shown.
    const bool shown = _popupAnimation ? _popupAnimation->IsShown() && !_popupAnimation->IsAnimating() : true;
    if (shown && Input::BackPressed()) OnMorePuzzleClick();
}

void WinController::OnMorePuzzleClick() {
    if (_leaving) return;
    _leaving = true;
    // The scene load is started before the interstitial, so reaching the menu does not depend on
    // an ad being available.
    StartTask(LoadMenu());
    StartTask(ShowInterstitial());
}

Task<> WinController::LoadMenu() {
    // The load replaces this scene, and this task with it, so nothing is left to wait for here;
    // holding the operation across the switch also trips the scene manager's own release of it.
    SceneManager::Get().LoadSceneAsync(std::string(Constants::MAIN_SCENE));
    // Nothing is awaited here; this statement is what makes the function a coroutine that can
    // return a Task.
    co_return;
}

Task<> WinController::ShowInterstitial() {
    AdsShower* ads = AdsShower::Instance();
    if (ads && ads->CanShowInterstitialOnWinPuzzle()) {
        ads->ShowAd(AdType::Interstitial, AdsPlacement::WinPageMorePuzzles);
        co_await NextFrame();
    }
}

void WinController::OnProgressChange(int progress, const std::string& /*puzzleName*/) {
    // The limit itself does not count: 80 returns, 81 asks for the ad. Each further report above
    // it asks again.
    if (progress <= PRELOAD_PROGRESS) return;
    if (AdsShower* ads = AdsShower::Instance()) ads->LoadAd(AdType::Interstitial);
}

}  // namespace jigsaw
