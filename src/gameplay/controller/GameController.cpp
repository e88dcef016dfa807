/*
 * Runs a puzzle on the game screen from set-up to win. OnEnable binds buttons and events and ends
 * in SetupPuzzle, which chooses between tray and field, starts the board, loads saved progress and
 * then prepares background, tray and filter. Update turns mouse or touch into a PuzzleInput for
 * the board and hands the resulting state to HandlePuzzleState, which saves, plays sounds and
 * starts the win. The _usePuzzlePiecesList flag steers most branches, and SetGameMode must run
 * again after it changes.
 */
#include "gameplay/controller/GameController.h"

#include "gameplay/win/WinReward.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "board/PuzzleBoardHooks.h"
#include "content/config/AppController.h"
#include "content/store/Constants.h"
#include "content/store/OpeningPuzzleState.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "core/EventDispatchController.h"
#include "core/GameConstants.h"
#include "economy/ads/AdsShower.h"
#include "gameplay/screens/PausePanel.h"
#include "gameplay/tray/PuzzlePiecesListScreen.h"
#include "gameplay/tutorial/GameTutorial.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tasks/Awaiters.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "services/analytics/MonitoringActions.h"
#include "services/audio/MusicController.h"

namespace jigsaw {

namespace {

PreferenceStore& Store() { return PreferenceStore::Main(); }

std::string Suffixed(const std::string& key, std::string_view suffix) { return key + std::string(suffix); }

// Calls f only while a music controller exists, so game events need no null check of their own for
// sound.
template <typename F>
void WithMusic(F&& f) {
    if (MusicController* music = MusicController::Instance()) f(*music);
}

}  // namespace

// --- life cycle ---------------------------------------------------------------------------------------

void GameController::Awake() {
    _puzzleGameState = OpeningPuzzleState::Read().value_or(PuzzleGameState::None);
    // Only a new puzzle takes its hint limit from the user data. Load later uses hintLimit when
    // the puzzle has no stored hint count.
    if (_puzzleGameState == PuzzleGameState::New) hintLimit = UserDataStorage::StartHints();
    isRotationEnabled = UserDataStorage::IsRotationEnabled();
    _tutorial = GetComponent<GameTutorial>();
    StartTutorialAnalytics();
}

void GameController::OnEnable() {
    SetInteractable(true);
    // Keeps the listener id next to its button, because OnDisable needs both to remove exactly
    // this listener. A button that isn't assigned is skipped.
    const auto bind = [this](const Ref<Button>& button, std::function<void()> action) {
        if (button) _buttonBindings.push_back({button, button->onClick.AddListener(std::move(action))});
    };
    bind(_pauseBtn, [this] { Pause(); });
    bind(_filtrationBtn, [this] { SwitchFiltration(); });
    bind(_switchBtn, [this] { SwitchList(); });
    bind(_hintBtn, [this] { ShowHint(); });
    if (_toggleActiveBackground) {
        _toggleBinding = _toggleActiveBackground->onValueChanged.AddListener([this](bool on) {
            MonitoringActions::ActionBtnPuzzleGamePlayShowImage(on);
            SetBackgroundActive();
        });
    }
    if (EventDispatchController* bus = EventDispatchController::Instance()) bus->OnBlockInput.Add(this, &GameController::OnBlockInput);
    AddSpecialPieceListeners();
    PuzzleController::OnPieceGrab.Add(this, &GameController::OnPieceGrabbed);
    // Pieces can be grabbed on the board or out of the tray, and both events lead to the same
    // handler.
    PuzzlePiecesListScreen::OnPieceGrab.Add(this, &GameController::OnPieceGrabbed);
    if (!gameCamera) gameCamera = Camera::Main();
    if (gameCamera) {
        _cameraController = gameCamera->GetComponent<CameraController>();
    }
    if (AdsShower* ads = AdsShower::Instance()) ads->StartBannerRoutine();
    SetGameMode();
    if (pauseUI) {
        // The pause panel gets its actions as callbacks on this controller. The timer text falls
        // back to 00:00:00 when no playTimeText seam is set.
        PausePanelHost host;
        host.pause = [this] { Pause(); };
        host.save = [this] { Save(); };
        host.loadLevelByName = [this](std::string_view name) { LoadLevelByName(std::string(name)); };
        host.restart = [this] { Restart(); };
        host.setSoundActive = [this](bool on) { SetSoundActive(on); };
        host.setMusicActive = [this](bool on) { SetMusicActive(on); };
        host.getTimer = [this] { return seams.playTimeText ? seams.playTimeText() : std::string("00:00:00"); };
        pauseUI->Connect(std::move(host));
    }
    // Comes last, since set-up already uses the camera found above and hides the pause panel
    // connected above.
    SetupPuzzle();
}

// Mirrors OnEnable: a listener left behind would be added a second time on the next enable and
// still point at this controller after its end.
void GameController::OnDisable() {
    for (auto& [button, id] : _buttonBindings)
        if (button) button->onClick.RemoveListener(id);
    if (_toggleActiveBackground) _toggleActiveBackground->onValueChanged.RemoveListener(_toggleBinding);
    _buttonBindings.clear();
    if (EventDispatchController* bus = EventDispatchController::Instance()) bus->OnBlockInput.Remove(this, &GameController::OnBlockInput);
    RemoveSpecialPieceListeners();
    PuzzleController::OnPieceGrab.Remove(this, &GameController::OnPieceGrabbed);
    // Update holds adverts while a piece is dragged. No further Update releases that hold once the
    // controller is disabled in mid-drag, so it is released here.
    HoldAdverts(false);
    PuzzlePiecesListScreen::OnPieceGrab.Remove(this, &GameController::OnPieceGrabbed);
    if (AdsShower* ads = AdsShower::Instance()) {
        ads->StopBannerRoutine();
        ads->HideAd(AdType::Banner);
    }
}

void GameController::DestroyBoard() {
    if (puzzle) Destroy(puzzle->GetGameObject());
    if (background) Destroy(background->GetGameObject());
    // Cleared at once, so the null checks in Update, ApplyFiltration and the save methods see that
    // there is no board.
    puzzle = nullptr;
    background = nullptr;
}

// The two tutorial states win over the list flag. A tutorial played from the tray therefore has
// _usePuzzlePiecesList true while _gameMode is not List, so the two can't be used interchangeably.
void GameController::SetGameMode() {
    if (_puzzleGameState == PuzzleGameState::TutorialFull) _gameMode = GameMode::tutorial_full_image;
    else if (_puzzleGameState == PuzzleGameState::TutorialLight) _gameMode = GameMode::tutorial_part_image;
    else _gameMode = _usePuzzlePiecesList ? GameMode::List : GameMode::Heap;
    UserDataStorage::GameMode = _gameMode;
}

// --- set-up -------------------------------------------------------------------------------------------

IPiecesTray* GameController::Tray() const {
    // Null both when no list screen is assigned and when the assigned one doesn't implement
    // IPiecesTray; callers treat the two alike.
    return _piecesListUI ? dynamic_cast<IPiecesTray*>(_piecesListUI.Get()) : nullptr;
}

// The order matters: the play mode is settled first, then StartPuzzle lays out the board, Load
// puts the saved progress on it, and only then are tray, filter, background and camera set from
// the result.
void GameController::SetupPuzzle() {
    if (TexturesController* textures = TexturesController::Instance()) _usePuzzlePiecesList = textures->UsePuzzlePiecesList;
    const bool tutorial = GameTutorial::IsTutorialState(_puzzleGameState);
    if (_tutorial) _tutorial->ResetForSetup(_puzzleGameState);
    // The tutorial is played from the tray, whatever the player chose for other puzzles.
    if (tutorial && Tray() != nullptr) _usePuzzlePiecesList = true;
    // List mode needs a tray, and the mode button to leave it again; without either the pieces lie on
    // the field. Decided before anything is laid out, so a saved field keeps its pieces where they lie.
    if (_usePuzzlePiecesList && !tutorial && !UserDataStorage::IsToggleListMenuItemEnabled()) {
        // The stored choices change together with the local flag; otherwise the next set-up would
        // read list mode back from the textures controller.
        if (TexturesController* textures = TexturesController::Instance()) textures->UsePuzzlePiecesList = false;
        OpeningPuzzleState::Store(PuzzleGameState::SwitchList);
        _usePuzzlePiecesList = false;
    }
    if (_usePuzzlePiecesList && Tray() == nullptr) _usePuzzlePiecesList = false;
    // OnEnable called this before the flag was final, so the mode is worked out again for
    // StartPuzzle, which branches on it.
    SetGameMode();
    if (!puzzle) {
        Log::Warning("GameController: no board to play; the controller stops");
        SetEnabled(false);
        return;
    }
    const std::string& key = puzzle->SaveKey();
    // The loose pieces' positions stay: in Heap mode they are the player's progress.
    if (!_usePuzzlePiecesList) Store().DeleteKey(Suffixed(key, PuzzleController::PLAYER_PREFS_KEY_PIECESSTACK));
    // Without a save under this key the puzzle starts afresh, so a frame filter left over from
    // another puzzle is switched off.
    if (!Store().HasKey(key)) {
        _filtrationMode = PuzzlePiecesFiltrationMode::All;
        UserDataStorage::SetFilteredMenuItemState(false);
    }
    // Set before StartPuzzle and Load, so the board already has its state, stack getter and
    // grouping choice when they work on it.
    puzzle->PuzzleGameState = _puzzleGameState;
    puzzle->PiecesStackGetter = [this] { return PiecesStack(); };
    puzzle->enablePiecesGroups = UserDataStorage::IsGroupingPuzzles();
    if (IPiecesTray* tray = Tray()) tray->SetActive(_usePuzzlePiecesList);
    if (!_usePuzzlePiecesList) FitHeapToScreen();
    const bool started = StartPuzzle(puzzle.Get(), !_usePuzzlePiecesList);
    Load();
    if (pauseUI) pauseUI->Hide();
    if (seams.hideWinScreen) seams.hideWinScreen();
    if (seams.refreshHintButton) seams.refreshHintButton();
    // Needs the remainingTime that Load has just set. The result is an end point on the clock: 120
    // s since start with 300 s remaining gives 420.
    timerTime = static_cast<float>(Time::TimeSinceStart()) + remainingTime;
    SetupCountdown();
    Time::SetTimeScale(1.0f);
    if (!started) return;
    puzzle->SetPiecesActive(true);
    Log::Info("GameController: {} with {} pieces, {} away from home, mode {}", key, puzzle->pieces.size(),
              puzzle->movedPieces.size(), GameModeName(_gameMode));
    PrepareBackground(background);
    if (_switchBtn) _switchBtn->GetGameObject().SetActive(UserDataStorage::IsToggleListMenuItemEnabled());
    UpdateListButton();
    if (_puzzleGameState == PuzzleGameState::TutorialLight) puzzle->MoveTutorialPieces(GameTutorial::_tutorialLightPieces);
    // Runs after Load, because FillTray leaves out pieces that are already assembled.
    if (_usePuzzlePiecesList) FillTray();
    if (_filtrationBtn) _filtrationBtn->GetGameObject().SetActive(UserDataStorage::IsFilteredMenuItemEnabled());
    if (UserDataStorage::IsFilteredMenuItemEnabled()) {
        if (UserDataStorage::IsFilteredMenuItemState()) {
            _filtrationMode = PuzzlePiecesFiltrationMode::Frame;
            // The stored frame filter is applied one frame later, whereas the All filter below is
            // applied at once.
            StartTask(ApplyFiltrationNextFrame());
        }
    } else {
        _filtrationMode = PuzzlePiecesFiltrationMode::All;
        ApplyFiltration();
    }
    UpdateFilterButton();
    if (alignWithCamera && gameCamera) puzzle->AlignWithCameraCenter(gameCamera.Get(), true, true, 0.0f);
    // The fit is skipped when the camera is to keep its last zoom value, which it would otherwise
    // overwrite.
    if (fitToScreenAnchor != ScreenAnchor::None && !CameraController::UseLastZoomValue && gameCamera) FitCameraToScreen();
    // Switched off without notifying, so set-up isn't reported to analytics as a tap by the
    // player. SetBackgroundActive is therefore called by hand on the next line.
    if (_toggleActiveBackground) _toggleActiveBackground->SetIsOnWithoutNotify(false);
    SetBackgroundActive();
    puzzle->background = background;
    SetupTutorial();
}

// The tray shows the saved order, less what was placed since; with no order (or an empty one) every
// piece that is not placed, and it mixes them itself only when no order was ever stored.
void GameController::FillTray() {
    IPiecesTray* tray = Tray();
    if (tray == nullptr) return;
    const std::optional<std::vector<int>> order = PuzzleController::ReadPiecesStack(puzzle->SaveKey());
    const int count = static_cast<int>(puzzle->pieces.size());
    // Also checks the range, since the indices come from storage and needn't fit the current piece
    // count.
    const auto unplaced = [&](int i) { return i >= 0 && i < count && !puzzle->pieces[static_cast<size_t>(i)]->IsAssemble(); };
    std::vector<PuzzlePiecePtr> shown;
    // A stored order of 5, 2, 9 with piece 2 placed since shows 5 and 9. If every stored piece has
    // been placed, the list stays empty and the fallback below takes the unplaced pieces in index
    // order.
    if (order) {
        for (int i : *order)
            if (unplaced(i)) shown.push_back(puzzle->pieces[static_cast<size_t>(i)]);
    }
    if (shown.empty()) {
        for (int i = 0; i < count; ++i)
            if (unplaced(i)) shown.push_back(puzzle->pieces[static_cast<size_t>(i)]);
    }
    PuzzleController* board = puzzle.Get();
    // The tray keeps the callback beyond this call, so it holds a Ref and does nothing once the
    // board is gone.
    const Ref<PuzzleController> boardRef(board);
    tray->SetData(*board, std::move(shown), board->PiecesMap, !order.has_value(),
                  [boardRef](PuzzlePiece& p) {
                      if (boardRef) boardRef->CapturePuzzle(p);
                  },
                  _puzzleGameState);
}

// The tray is refilled before the filter runs, so the filter works on the pieces now in it. The
// button comes last because it depends on the restored movedPieces.
void GameController::RefreshAfterBoardRestore() {
    if (!puzzle) return;
    if (_usePuzzlePiecesList) FillTray();
    ApplyFiltration();
    UpdateFilterButton();
}

Task<> GameController::ApplyFiltrationNextFrame() {
    // ApplyFiltration checks the board itself, so a board destroyed during this frame is harmless
    // to the wait.
    co_await NextFrame();
    ApplyFiltration();
}

// Makes the board ready and lays out its pieces. A null board falls back to one on the
// controller's own object, and false comes back only if there is none either.
bool GameController::StartPuzzle(PuzzleController* board, bool changeStartPiecesPosition) {
    if (board == nullptr) board = GetComponent<PuzzleController>();
    if (board == nullptr) {
        Log::Warning("{}: please assign the puzzle board", GetGameObject().Name());
        return false;
    }
    // Pieces are made once; a board that already has them keeps them when set-up runs again.
    if (board->pieces.empty()) board->Prepare();
    puzzle = board;
    board->GetGameObject().SetActive(true);
    // Outside List mode the pieces may still hang in tray containers at the tray's scale. They go
    // back under the board's root at full size before the containers are cleaned. Both tutorial
    // modes take this branch too.
    if (_gameMode != GameMode::List) {
        for (const PuzzlePiecePtr& piece : board->pieces) {
            if (!piece->pieceTransform) continue;
            piece->pieceTransform->SetParent(&board->Root(), true);
            piece->pieceTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
        if (IPiecesTray* tray = Tray()) tray->CleanContainers();
    }
    const std::string& key = board->SaveKey();
    // The pieces are scattered only when no positions are stored or the board doesn't save them.
    // Otherwise Load puts them where the player left them.
    if (!Store().HasKey(Suffixed(key, PuzzleController::PLAYER_PREFS_KEY_POSITIONS)) || !board->enablePositionSaving) {
        if (UserDataStorage::IsSavePuzzlePositionAfterChangeMode()) {
            OnFieldPuzzleTrackerController::LoadSavePiecesChangeModePosition(key);
            // A copy of the tracker, taken after loading it for this key, so the board gets the
            // places of pieces the player had left on the field.
            const std::map<int, TrackData> tracked = OnFieldPuzzleTrackerController::CurrentData();
            board->DecomposePuzzle(nullptr, changeStartPiecesPosition, &tracked);
        } else {
            board->DecomposePuzzle(nullptr, changeStartPiecesPosition);
        }
    }
    board->invertedRules = invertRules;
    gameFinished = false;
    return true;
}

// Expects a valid board that StartPuzzle has laid out. It records this puzzle as the last one
// played, restores the pieces, then reads hints and time, falling back to hintLimit and timer when
// nothing is stored.
void GameController::Load() {
    const std::string& key = puzzle->SaveKey();
    OnFieldPuzzleTrackerController::LoadSavePiecesChangeModePosition(key);
    const std::string picture = Constants::SelectedSprite();
    // Links the picture to its save key, and the two entries below remember picture and key as the
    // most recent ones.
    Store().SetString(std::string(Constants::PUZZLE_STARTED) + picture, key);
    Store().SetString(Constants::LAST_PUZZLE_DATA, picture);
    Store().SetString(Constants::LAST_PUZZLE, key);
    OnPuzzleStart.Invoke(key);
    if (seams.startPlayTimer) seams.startPlayTimer(key);
    puzzle->LoadProgress(key, [this] { return GetAssembledPieces(); }, PuzzleController::PLAYER_PREFS_KEY_POSITIONS);
    for (size_t i = 0; i < puzzle->pieces.size(); ++i) {
        // Adding the index gives each placed piece its own drawing order: piece 7 gets
        // DragPieceRendererOrder + 7.
        if (puzzle->pieces[i]->IsAssemble()) puzzle->pieces[i]->SetSortingOrder(PuzzleController::DragPieceRendererOrder + static_cast<int>(i));
    }
    if (Store().HasKey(key + "_hints")) {
        remainingHints = Store().GetInt(key + "_hints", hintLimit);
    } else {
        Log::Info("No saved data found for: {}_hints", key);
        remainingHints = hintLimit;
    }
    if (Store().HasKey(key + "_timer")) {
        remainingTime = Store().GetFloat(key + "_timer", timer);
    } else {
        Log::Info("No saved data found for: {}_timer", key);
        remainingTime = timer;
    }
}

std::vector<int> GameController::GetAssembledPieces() const {
    // The light tutorial has a fixed set of placed pieces, so its list replaces whatever is stored
    // under the key. Load and ApplyFiltration both see that same set.
    if (_puzzleGameState == PuzzleGameState::TutorialLight) {
        return {GameTutorial::_tutorialLightPieces.begin(), GameTutorial::_tutorialLightPieces.end()};
    }
    return puzzle ? PuzzleController::ReadAssembledPieces(puzzle->SaveKey()) : std::vector<int>{};
}

// The board calls this through PiecesStackGetter. With the tray in use it returns the tray's own
// order; on the field it returns the moved pieces, less those that should stay on the field after
// a switch.
std::vector<int> GameController::PiecesStack() const {
    if (!puzzle) return {};
    if (_usePuzzlePiecesList) {
        std::vector<int> order;
        if (IPiecesTray* tray = Tray()) {
            for (const PuzzlePiecePtr& piece : tray->GetCapturedPieces()) {
                const int index = puzzle->FindPieceIndex(piece.get());
                // A tray piece the board doesn't know has index -1 and is left out of the order.
                if (index >= 0) order.push_back(index);
            }
        }
        return order;
    }
    // A copy, because entries are erased below and the board's own movedPieces must not change.
    std::vector<int> order = puzzle->movedPieces;
    if (!UserDataStorage::IsSavePuzzlePositionAfterChangeMode()) return order;
    // The pieces the player left on the field stay there after a switch to the tray; only those lying
    // in the heaps above and below the board go into it.
    const Rect top = OnFieldPuzzleTrackerController::CalculateTop(*puzzle);
    const Rect bottom = OnFieldPuzzleTrackerController::CalculateBottom(*puzzle);
    for (const auto& [index, data] : OnFieldPuzzleTrackerController::dictionary) {
        // The tracker is loaded from storage, so its indices are checked before they are used on
        // the pieces.
        if (index < 0 || index >= static_cast<int>(puzzle->pieces.size())) continue;
        const PuzzlePiece& piece = *puzzle->pieces[static_cast<size_t>(index)];
        if (!piece.renderer || !piece.pieceTransform) continue;
        const Bounds b = piece.renderer->GetBounds();
        const Rect rect(b.Min().x, b.Min().y, b.size.x, b.size.y);
        const Vector2 at{data.globalPosition.x, data.globalPosition.y};
        // A piece counts as lying in a heap if either its present bounds or its tracked spot
        // touches one. Only a piece clear of both heaps on both tests is erased: with 12 out on
        // the field, 3, 12, 8 becomes 3, 8.
        if (rect.Overlaps(top) || rect.Overlaps(bottom) || top.Contains(at) || bottom.Contains(at)) continue;
        if (std::find(order.begin(), order.end(), index) == order.end()) continue;
        std::erase(order, index);
        const Vector3 now = piece.pieceTransform->Position();
        Log::Info("Filter. Piece. \n Name: {0}, \n Rect: {1},  \n GlobalPosition: {2}, \n TransformPosition:{3},",
                  piece.pieceTransform->GetGameObject().Name(),
                  fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", rect.x, rect.y, rect.width, rect.height),
                  fmt::format("({:.2f}, {:.2f}, {:.2f})", data.globalPosition.x, data.globalPosition.y, data.globalPosition.z),
                  fmt::format("({:.2f}, {:.2f}, {:.2f})", now.x, now.y, now.z));
    }
    return order;
}

// --- frame --------------------------------------------------------------------------------------------

bool GameController::IsPressOverUi() const { return EventSystem::Get().IsPointerOverGameObject(); }

// A touch takes precedence over the mouse and counts as pressed in whatever phase it is. The
// caller must make sure gameCamera is set, as Update does.
Vector3 GameController::PointerWorld(bool& pressed) const {
    Vector2 screen = Input::MousePosition();
    pressed = Input::GetMouseButton(0);
    if (Input::TouchCount() > 0) {
        screen = Input::GetTouch(0).position;
        pressed = true;
    }
    Vector3 world = gameCamera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    // The pointer is flattened to z = 0, whatever depth the camera's conversion gives.
    world.z = 0.0f;
    return world;
}

void GameController::Update() {
    // Stands before the block check, so progress is written on quitting even while input is
    // blocked.
    if (Input::QuitRequested()) {
        Save();
        Store().Save();
    }
    // Blocked input also halts the tutorial's tick and the level countdown, since both come after
    // this line.
    if (_blockInput) return;
    if (_tutorial) _tutorial->Tick(Time::DeltaTime());
    if (Input::BackPressed()) {
        EventBack();
        return;
    }
    // Back still works above while the game is paused or won; from here on a running, unfinished
    // puzzle is required.
    if (!puzzle || !gameCamera || Time::TimeScale() <= 0.0f || gameFinished) return;
    RefitWhenResized();

    bool pressed = false;
    const Vector3 pointer = PointerWorld(pressed);
    oldPointerPosition = pointer;
    // Read before ProcessPuzzle, which may pick up or drop a piece in this same frame.
    const bool held = puzzle->GetCurrentPiece() != nullptr;
    if (Input::GetMouseButtonDown(0) || (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began)) {
        // Decided once when the press begins and kept until the next one, so a press that starts
        // on a button doesn't turn into a drag when it slides onto the board.
        _pressStartedOverUi = IsPressOverUi();
    }
    const bool cameraMoving = _cameraController && _cameraController->IsCameraMoved();
    PuzzleInput input;
    input.pointer = pointer;
    // A held piece overrides the press's origin. A press on the tray starts over the UI and gives
    // no drag input, but once the tray has handed its piece to the board, held is true and the
    // drag goes on.
    input.dragInput = pressed && !cameraMoving && (held || !_pressStartedOverUi);
    input.hasTouch = Input::TouchCount() > 0;
    input.isPointerDown = pressed;
    input.isPointerOverUI = _pressStartedOverUi && !held;
    input.canMove = pieceCanBeDragging;
    PuzzlePiece* dropped = nullptr;
    const PuzzleState state = puzzle->ProcessPuzzle(input, dropped);
    HandlePuzzleState(state, dropped);
    RunLevelCountdown();

    // The camera rests while a piece is held, so the same finger doesn't move the view as well.
    // The board is checked again because the state handling above may have changed it.
    if (_cameraController && puzzle) _cameraController->SetEnabled(puzzle->GetCurrentPiece() == nullptr);
    HoldAdverts(puzzle && puzzle->GetCurrentPiece() != nullptr);
}

void GameController::HandlePuzzleState(PuzzleState state, PuzzlePiece* dropped) {
    switch (state) {
        case PuzzleState::DragPiece:
            WithMusic([](MusicController& m) { m.PlaySoundGrab(); });
            break;
        case PuzzleState::ReturnPiece:
            // -1 stands for no piece held; OnPieceGrabbed sets the index.
            _heldPiece = -1;
            TutorialReleasePiece();
            UpdateFilterButton();
            WithMusic([](MusicController& m) { m.PlaySoundAssemble(); });
            if (_gameMode != GameMode::List) {
                puzzle->SaveProgress(puzzle->SaveKey());
                SaveTracker();
            }
            OnPieceReturn.Invoke();
            // Comes after the piece has been placed: if it was the last one the frame filter
            // showed, the filter has to open up again.
            CheckIfAllPiecesAreVisible();
            TutorialReturnPiece();
            break;
        case PuzzleState::DropPiece:
            _heldPiece = -1;
            WithMusic([](MusicController& m) { m.PlaySoundDrop(); });
            if (dropped == nullptr) break;
            // Until the tutorial is over a dropped piece goes back to its slot.
            if (IsTutorialRunning()) {
                TutorialDropPiece(*dropped);
                // Leaves before the tray and the save below, so a tutorial drop is neither pushed
                // to the tray nor stored as progress.
                break;
            }
            if (_usePuzzlePiecesList) {
                // The tray gets the first offer; only a piece it refuses is treated as left on the
                // field.
                if (IPiecesTray* tray = Tray(); tray && tray->TryPushPiece(*puzzle, *dropped)) {
                    puzzle->SaveProgress(puzzle->SaveKey());
                    // The tray took the piece off the field: so does the stored tracker.
                    SaveTracker();
                    break;
                }
            }
            OnPieceDroppedOnField(*dropped);
            break;
        case PuzzleState::PuzzleAssembled:
            if (WinWaitsForSpecialPieceScreen()) break;
            CompleteWin();
            break;
        default:
            break;
    }
}

// A piece left on the field is progress too: its place and the tracker are saved at once, so leaving
// or a crash never scatters it again.
void GameController::OnPieceDroppedOnField(PuzzlePiece& piece) {
    // Both corrections come before the tracker and the save, so the stored place is the one where
    // the piece ends up.
    KeepReachable(piece);
    KeepAboveBanner(piece);
    const int index = puzzle->GetPieceId(piece);
    if (index >= 0) {
        // Removed first so that the entry is made anew with the present place. An index below zero
        // means the board doesn't know the piece, and nothing is tracked.
        OnFieldPuzzleTrackerController::Remove(index);
        OnFieldPuzzleTrackerController::Add(index, piece);
    }
    const std::string& key = puzzle->SaveKey();
    puzzle->SaveProgress(key);
    SaveTracker();
}

// A placed piece leaves the tracker; the stored copy follows, also when nothing is tracked any more,
// so a stale spot never puts a piece back on the field.
void GameController::SaveTracker() {
    // Tutorial states never touch the stored tracker, so playing one leaves the saved field places
    // alone.
    if (!puzzle || GameTutorial::IsTutorialState(_puzzleGameState)) return;
    const std::string& key = puzzle->SaveKey();
    if (OnFieldPuzzleTrackerController::dictionary.empty()) {
        Store().DeleteKey(Suffixed(key, OnFieldPuzzleTrackerController::PLAYER_PREFS_KEY_POSITIONS_CHANGE_MODE));
    } else {
        OnFieldPuzzleTrackerController::SavePiecesChangeModePosition(key);
    }
}

void GameController::OnPieceGrabbed(int index) {
    _heldPiece = index;
    if (_tutorial) _tutorial->OnPieceGrab(index);
}

// --- filtration ---------------------------------------------------------------------------------------

void GameController::SwitchFiltration() {
    if (_blockInput) return;
    MonitoringActions::BtnPuzzleGameFilterSelected();
    _filtrationMode = _filtrationMode == PuzzlePiecesFiltrationMode::All ? PuzzlePiecesFiltrationMode::Frame
                                                                         : PuzzlePiecesFiltrationMode::All;
    MonitoringActions::ActionBtnPuzzleGamePlayEdgeFiltration(_filtrationMode == PuzzlePiecesFiltrationMode::All ? "All" : "Frame");
    ApplyFiltration();
    // SetupPuzzle reads this flag to bring the frame filter back the next time the puzzle is
    // opened.
    UserDataStorage::SetFilteredMenuItemState(_filtrationMode == PuzzlePiecesFiltrationMode::Frame);
    UpdateFilterButton();
    WithMusic([](MusicController& m) { m.PlaySoundFiltration(); });
}

void GameController::ApplyFiltration() {
    if (!puzzle) {
        CrashReportLog::Append("Can't apply filtration because puzzle controller is null");
        return;
    }
    // Collects moved pieces that are also listed as placed: with 1, 4, 6 moved and 4, 9 placed,
    // only 4 is an exception.
    std::vector<int> exceptions;
    const std::vector<int> placed = GetAssembledPieces();
    for (int i : puzzle->movedPieces)
        if (std::find(placed.begin(), placed.end(), i) != placed.end()) exceptions.push_back(i);
    // In List mode the tray is filtered first and the board after it, with the same mode. Without
    // a tray neither is filtered.
    if (_gameMode == GameMode::List) {
        IPiecesTray* tray = Tray();
        if (tray == nullptr) {
            CrashReportLog::Append("Can't apply filtration because puzzle pieces list screen is null");
            return;
        }
        tray->ApplyFiltration(_filtrationMode);
    }
    puzzle->ApplyFiltration(_filtrationMode, exceptions);
}

// The button is usable only while a frame piece is among the moved ones, since the frame filter
// would have nothing to show otherwise. The object's tag follows the current mode. Every index in
// movedPieces must be valid for pieces, as it isn't checked here.
void GameController::UpdateFilterButton() {
    if (!_filtrationBtn || !puzzle) return;
    bool anyFrame = false;
    for (int i : puzzle->movedPieces) {
        const PuzzlePiece& p = *puzzle->pieces[static_cast<size_t>(i)];
        if (p.PuzzleElement && p.PuzzleElement->IsFrameElement()) anyFrame = true;
    }
    _filtrationBtn->SetInteractable(anyFrame);
    if (Button* b = _filtrationBtn.Get()) b->GetGameObject().SetTag(_filtrationMode == PuzzlePiecesFiltrationMode::Frame ? "FilterFrame" : "FilterAll");
}

void GameController::UpdateListButton() {
    if (!_switchBtn) return;
    if (Text* icon = _switchBtn->GetGameObject().GetComponentInChildren<Text>()) {
        icon->SetIcon(_usePuzzlePiecesList ? _listOnSprite : _listOffSprite);
    }
}

void GameController::CheckIfAllPiecesAreVisible() {
    // -1 means that no moved piece is active. In Frame mode the filter is then hiding whatever is
    // left, so it switches to All.
    if (puzzle && puzzle->GetAnyActiveMovedPiece() == -1 && _filtrationMode == PuzzlePiecesFiltrationMode::Frame) SwitchFiltration();
}

void GameController::ReleasePiece(PuzzlePiece& piece) {
    // The tray lets go of the piece first, so the visibility check sees the state after its
    // release.
    if (IPiecesTray* tray = Tray()) tray->ReleasePiece(piece);
    CheckIfAllPiecesAreVisible();
}

// --- background ---------------------------------------------------------------------------------------

void GameController::PrepareBackground(Ref<SpriteRenderer> renderer) {
    if (!renderer && puzzle && puzzle->Root().ChildCount() > 0) {
        GameObject& first = puzzle->Root().GetChild(0).GetGameObject();
        if (first.CompareTag(PuzzleController::BackgroundTag)) renderer = first.GetComponent<SpriteRenderer>();
    }
    if (!renderer) {
        background = nullptr;
        return;
    }
    // A background from an earlier call is switched off, so two pictures never show at once.
    if (background && background.Get() != renderer.Get()) background->GetGameObject().SetActive(false);
    background = renderer;
    background->GetGameObject().SetActive(true);
    // Keeps the sprite's own tint for SetBackgroundActive, which changes only the alpha. A
    // backgroundTransparency of 1 or more leaves the alpha as it is.
    _backgroundColor = background->GetColor();
    if (backgroundTransparency < 1.0f) _backgroundColor.a = backgroundTransparency;
}

// The picture as a guide: under the pieces (the placed ones stay in sight on it), clear enough to
// match pieces against, and the player's view stays where it is.
void GameController::SetBackgroundActive() {
    if (_blockInput) return;
    // A missing toggle counts as off, so the guide picture is then hidden.
    const bool on = _toggleActiveBackground && _toggleActiveBackground->IsOn();
    if (background) {
        background->SetSortingOrder(GuideOrder);
        background->GetGameObject().SetActive(on);
        _backgroundColor.a = on ? GuideAlpha : 0.5f;
        background->SetColor(_backgroundColor);
    }
    Store().SetInt("ShowBackground", on ? 1 : 0);
}

// --- win ----------------------------------------------------------------------------------------------

void GameController::CompleteWin() {
    if (!puzzle) return;
    Log::Info("GameController: {} assembled", puzzle->SaveKey());
    // The picture is framed before WinFlow, which may hide the pieces, and OnPuzzleWin fires only
    // after that flow has begun.
    FrameFinishedPicture();
    WinFlow();
    OnPuzzleWin.Invoke(puzzle->SaveKey());
    if (seams.playTimerWon) seams.playTimerWon();
}

// There are two ways to FinishPuzzle: with the win animation the board calls it through the
// callback, without it the last line does so directly. A new step must keep it to one call per
// win, because FinishPuzzle pays out the coins.
void GameController::WinFlow() {
    FinishTutorialAnalytics();
    DetachWinFromSpecialPieceScreen();
    if (UserDataStorage::IsWinAnimationEnabled()) {
        // FinishAfterDelay waits this long after FinishPuzzle, so the win screen comes 1.5 s after
        // the animation reports its end.
        waitForFinishTime = 1.5f;
        // The Ref makes the callback do nothing if the controller is gone before the animation
        // ends.
        puzzle->AnimatePiecesBeforeWin([self = Ref<GameController>(this)] {
            if (self) self->FinishPuzzle();
        });
    } else if (background && !invertRules) {
        // The pieces are hidden at once only when a background can take their place; FinishPuzzle
        // then fades it in.
        puzzle->SetPiecesActive(false);
    }
    WithMusic([](MusicController& m) { m.PlayWinMusic(); });
    // Stops Update before it reaches the board, so no piece moves and the countdown doesn't run on
    // after the win.
    gameFinished = true;
    if (!UserDataStorage::IsWinAnimationEnabled()) FinishPuzzle();
}

void GameController::FinishPuzzle() {
    if (UserDataStorage::IsWinAnimationEnabled()) {
        if (seams.showConfetti) seams.showConfetti();
        if (puzzle) puzzle->SetPiecesActive(false);
    }
    if (background) {
        background->GetGameObject().SetActive(true);
        // Starts fully transparent and fades to opaque white over one second, replacing the
        // guide's tint and alpha.
        background->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        // The tween outlives this call, so both lambdas hold a Ref of their own and cope with a
        // destroyed background.
        Ref<SpriteRenderer> bg = background;
        Tweens::Color([bg] { return bg ? bg->GetColor() : Color::White(); },
                      [bg](Color c) { if (bg) bg->SetColor(c); }, Color::White(), 1.0f);
    }
    // Difficulty falls back to 4 when none is stored, and the same value decides both the report
    // and the coins.
    const int difficulty = Store().GetInt(Constants::SELECTED_DIFFICULT, 4);
    MonitoringActions::PuzzlePassed(difficulty, Constants::SelectedSprite());
    if (AdsShower* ads = AdsShower::Instance()) ads->HideAd(AdType::Banner);
    const int coins = WinReward::Amount(WinReward::CurrentEconomy(), difficulty);
    // The coins are added before the win screen is refreshed, so the refresh comes after the
    // balance has changed.
    if (seams.addCoins) seams.addCoins(coins);
    if (seams.refreshWinScreen) seams.refreshWinScreen();
    StartTask(FinishAfterDelay());
}

Task<> GameController::FinishAfterDelay() {
    co_await Seconds(waitForFinishTime);
    if (background) background->GetGameObject().SetActive(false);
    // Asked for again after the wait, because a banner may have been shown since FinishPuzzle hid
    // it.
    if (AdsShower* ads = AdsShower::Instance()) ads->HideAd(AdType::Banner);
    // Raised before the win screen and the rate prompt: on a fifth win both run with the count at
    // 5, not 4.
    Constants::SetPuzzleWinCount(Constants::PuzzleWinCount() + 1);
    if (seams.showWinScreen) seams.showWinScreen();
    if (seams.askRatePrompt) seams.askRatePrompt();
}

}  // namespace jigsaw
