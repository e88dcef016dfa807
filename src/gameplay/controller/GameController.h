// Plays one puzzle in the game scene: takes the board from the generation entry, restores progress,
// scatters the pieces (Heap mode) or fills the tray (List mode), then every frame turns the pointer into
// a world position, runs the board's frame step and reacts to what it did: sounds, saving, filtering,
// and the win. It owns the game screen's pause, filter, mode and background controls.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/CameraController.h"
#include "board/PuzzleController.h"
#include "board/PuzzlePiecesFiltrationMode.h"
#include "board/RuntimeGeneration.h"
#include "board/ScreenAnchor.h"
#include "content/store/GameMode.h"
#include "core/PuzzleGameState.h"
#include "gameplay/controller/GameControllerSeams.h"
#include "gameplay/controller/IPiecesTray.h"
#include "platform/core/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class GameTutorial;
class PausePanel;
class SpecialPieceScreen;
class Toggle;

class GameController : public Component, public IGenerationTarget {
public:
    static inline Event<> OnPieceReturn;
    static inline Event<const std::string&> OnPuzzleWin;
    static inline Event<bool> OnGamePaused;
    static inline Event<const std::string&> OnSaveProgress;
    static inline Event<const std::string&> OnPuzzleStart;
    static inline Vector3 oldPointerPosition;
    // The shown picture lies under every piece (the table cloth is at -2), at this opacity.
    static constexpr int GuideOrder = -1;
    static constexpr float GuideAlpha = 0.45f;

    // Scene settings.
    Ref<Camera> gameCamera;
    Ref<PuzzleController> puzzle;
    ScreenAnchor fitToScreenAnchor = ScreenAnchor::None;
    bool alignWithCamera = true;
    Ref<SpriteRenderer> background;
    Ref<SpriteRenderer> backgroundTable;
    TexturePtr backgroundDefaultTable;
    float backgroundTransparency = 0.1f;
    // Share of the screen's height under the game screen's top bar; the fitted view leaves it free.
    float topBarScreenShare = 0.0f;
    // Share of the screen's height under the pieces tray along the bottom edge; left free in List mode.
    float trayScreenShare = 0.0f;
    // Width of the pieces tray in canvas units when it stands at the left edge of a landscape window.
    float trayThickness = 0.0f;
    Ref<PausePanel> pauseUI;
    Ref<Component> _piecesListUI;  // implements IPiecesTray
    Ref<Button> _pauseBtn;
    Ref<Button> _filtrationBtn;
    Ref<Button> _hintBtn;
    Ref<Button> _switchBtn;
    Ref<Toggle> _toggleActiveBackground;
    // The bar of game buttons, hidden while a tutorial runs.
    Ref<GameObject> buttonsHolder;
    // The special piece: the templates its discovery copies and its reward screen.
    Ref<GameObject> specialPieceRayTemplate;
    Ref<GameObject> specialPiecePuzzleTemplate;
    Ref<SpecialPieceScreen> specialPieceUI;
    // Icons of the mode button: the tray is shown (List) or the pieces lie on the field (Heap).
    std::string _listOnSprite = "view_carousel";
    std::string _listOffSprite = "scatter_plot";
    float timer = 0.0f;
    int hintLimit = -1;
    bool invertRules = false;
    GameControllerSeams seams;

    // Play state.
    float timerTime = 20.0f;
    float waitForFinishTime = 2.0f;
    float remainingTime = 0.0f;
    bool gameFinished = false;
    int remainingHints = 0;
    bool pieceCanBeDragging = true;
    bool isRotationEnabled = false;

    // IGenerationTarget.
    int HintLimit() const override { return hintLimit; }
    void SetPlaying(bool enabled) override { SetEnabled(enabled); }
    void DestroyBoard() override;
    void SetBoard(Ref<PuzzleController> board) override { puzzle = std::move(board); }
    void SetBackground(Ref<SpriteRenderer> renderer) override { background = std::move(renderer); }
    void SetTableCloth(Ref<SpriteRenderer> renderer) override { backgroundTable = std::move(renderer); }
    TexturePtr TableClothPicture() const override { return backgroundDefaultTable; }

    // Game screen.
    void SwitchList();
    void SwitchFiltration();
    void SetBackgroundActive();
    void Pause();
    void ChangePauseState(bool paused);
    void ShowHint();
    void Restart();
    void RestartPuzzle();
    void ResetPuzzle();
    void SwitchPuzzle(Ref<PuzzleController> board, Ref<SpriteRenderer> picture);
    void SetMusicActive(bool on);
    void SetSoundActive(bool on);
    void LoadLevel(int index);
    void LoadLevelByName(const std::string& name);
    void QuitApplication();

    // Used by hints, boosters and the tray.
    void Save();
    void SaveHintsAndTimer();
    std::vector<int> GetAssembledPieces() const;
    void ReleasePiece(PuzzlePiece& piece);
    // Hints bought, earned or won; a negative count (unlimited hints) stays as it is.
    void AddHint(int n);
    // The hint screen's reward: the economy's hints per purchase when ok.
    void AddHintAfterRewarded(bool ok);
    void SetInteractable(bool flag);
    bool StartPuzzle(PuzzleController* board, bool changeStartPiecesPosition);
    bool UsePuzzlePiecesList() const { return _usePuzzlePiecesList; }
    GameMode CurrentGameMode() const { return _gameMode; }
    PuzzlePiecesFiltrationMode FiltrationMode() const { return _filtrationMode; }
    bool IsPaused() const;
    bool IsInputBlocked() const { return _blockInput; }
    bool IsSpecialPieceScreenShown() const;
    // The tray driven in List mode, or null.
    IPiecesTray* PiecesTray() const { return Tray(); }
    // After the board was laid out again from its save (undo, redo): the tray shows the saved order
    // again (its slots were emptied first) and the filter applies.
    void RefreshAfterBoardRestore();
    // Where on the field a piece may lie and still be reached by panning the camera.
    Rect ReachableArea() const;
    // The guided first puzzle on this object, or null.
    GameTutorial* Tutorial() const { return _tutorial.Get(); }
    bool IsTutorialRunning() const;
    // Entered as a tutorial (also once its guided steps are over).
    bool IsTutorialPuzzle() const;
    // The tutorial's part of the frame step's results (GameControllerTutorial.cpp).
    void TutorialReleasePiece();
    void TutorialReturnPiece();
    void TutorialDropPiece(PuzzlePiece& piece);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void SetGameMode();
    void SetupPuzzle();
    void FitBelowTopBar();
    void FitHeapToScreen();
    // The won picture whole and centred below the top bar; the empty tray goes.
    void FrameFinishedPicture();
    // Fits the camera to the board for the window as it is now, and remembers that window size.
    void FitCameraToScreen();
    // A window resized while playing gets the camera fitted again, once no piece is held.
    void RefitWhenResized();
    void FillTray();
    void Load();
    void ApplyFiltration();
    void UpdateFilterButton();
    void UpdateListButton();
    void ApplyShowMode();
    void CheckIfAllPiecesAreVisible();
    void PrepareBackground(Ref<SpriteRenderer> renderer);
    void HandlePuzzleState(PuzzleState state, PuzzlePiece* dropped);
    void OnPieceDroppedOnField(PuzzlePiece& piece);
    void KeepReachable(PuzzlePiece& piece);
    void KeepAboveBanner(PuzzlePiece& piece);
    void MoveWithGroup(PuzzlePiece& piece, Vector3 by);
    void HoldAdverts(bool hold);
    void SaveTracker();
    void ForgetProgress(const std::string& key);
    void CompleteWin();
    void WinFlow();
    void FinishPuzzle();
    void EventBack();
    // Hints and the level countdown (GameControllerHints.cpp).
    void UseHint();
    void SetupCountdown();
    void RunLevelCountdown();
    void LoseFlow();
    std::vector<int> PiecesStack() const;
    IPiecesTray* Tray() const;
    Vector3 PointerWorld(bool& pressed) const;
    bool IsPressOverUi() const;
    void OnBlockInput(bool block) { _blockInput = block; }
    void OnPieceGrabbed(int index);
    Task<> FinishAfterDelay();
    Task<> ApplyFiltrationNextFrame();
    // The special piece (GameControllerSpecial.cpp).
    void AddSpecialPieceListeners();
    void RemoveSpecialPieceListeners();
    void OnSpecialPuzzlePiece(PuzzlePiece* piece);
    void OnSpecialPuzzleAnimationFinish(PuzzlePiece* piece);
    void OnAssemblePuzzlePiece(PuzzlePiece* piece);
    bool WinWaitsForSpecialPieceScreen();
    void OnSpecialPieceScreenClose();
    void DetachWinFromSpecialPieceScreen();
    // The tutorial (GameControllerTutorial.cpp).
    void StartTutorialAnalytics();
    void SetupTutorial();
    void FinishTutorialAnalytics();

    Ref<CameraController> _cameraController;
    Ref<GameTutorial> _tutorial;
    bool _usePuzzlePiecesList = true;
    bool _blockInput = false;
    bool _pressStartedOverUi = false;
    bool _advertsHeld = false;
    // Half the view's height below the top bar that the heap needs; 0 leaves the fit to the board.
    float _heapHalfHeight = 0.0f;
    int _fittedWidth = 0;
    Vector3 _unfittedCameraPosition = Vector3::Zero();  // where the fit starts from, so a refit does not drift
    int _fittedHeight = 0;
    int _heldPiece = -1;
    GameMode _gameMode = GameMode::List;
    PuzzleGameState _puzzleGameState = PuzzleGameState::None;
    PuzzlePiecesFiltrationMode _filtrationMode = PuzzlePiecesFiltrationMode::All;
    Color _backgroundColor;
    std::vector<std::pair<Ref<Button>, int>> _buttonBindings;
    int _toggleBinding = 0;
    // The whole seconds the countdown text shows, so it is rebuilt once a second, not every frame.
    int _shownCountdownSeconds = -1;
    std::weak_ptr<PuzzlePiece> _lastAssemblePuzzlePiece;
    bool _winWaitsForSpecialPieceScreen = false;
};

}  // namespace jigsaw
