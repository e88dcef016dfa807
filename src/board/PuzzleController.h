// The board: a component on the puzzle's root object ("Puzzle_" + picture + "_" + n + "x" + n, tagged
// "Puzzle_Main") that owns the pieces, knows which are still away from their solved place, and turns
// the pointer of every frame into grabbing, dragging, rotating and dropping a piece or a group. Board
// code knows no input device: its caller passes the pointer as a world position each frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/DecomposeSides.h"
#include "board/OnFieldPuzzleTrackerController.h"
#include "board/PuzzleAnchor.h"
#include "board/PuzzleBoardHooks.h"
#include "board/PuzzleElement.h"
#include "board/PuzzlePiece.h"
#include "board/PuzzlePieceGroup.h"
#include "board/PuzzlePiecesFiltrationMode.h"
#include "board/PuzzleState.h"
#include "board/ScreenAnchor.h"
#include "core/PuzzleGameState.h"
#include "platform/core/Bounds.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/tasks/Task.h"

namespace jigsaw {

// What the caller knows about the pointer this frame.
struct PuzzleInput {
    Vector3 pointer;              // world position
    bool dragInput = false;       // pressed
    int rotationDirection = 0;    // -1, 0 or 1
    bool canMove = true;          // false freezes the held object in place
    bool hasTouch = false;        // at least one touch: the held piece rides above the finger
    bool isPointerDown = false;   // a touch or the primary button is down (magnet selection)
    bool isPointerOverUI = false; // a press over the UI grabs nothing
};

class PuzzleController : public Component {
public:
    static constexpr const char* MainTag = "Puzzle_Main";
    static constexpr const char* BackgroundTag = "Puzzle_Background";
    static constexpr const char* BackgroundDefaultTag = "Puzzle_Background_Default";

    // Suffixes of the board's keys after its save key (the root's name).
    static constexpr std::string_view PLAYER_PREFS_KEY_POSITIONS = "_Positions";
    static constexpr std::string_view PLAYER_PREFS_KEY_PIECESSTACK = "_PiecesStack";
    static constexpr std::string_view PLAYER_PREFS_KEY_POSITIONS_CHANGE_MODE =
        OnFieldPuzzleTrackerController::PLAYER_PREFS_KEY_POSITIONS_CHANGE_MODE;

    static constexpr int BoosterPanelsOrder = 1011;
    static constexpr int BoosterBackgroundOrder = 1010;
    static constexpr int BoosterMagnitIconOrder = 1005;
    static constexpr int BackgroundOrder = 2010;
    static constexpr int PanelForBackgroundOrder = 2009;
    static constexpr int SpecialPieceFlyTarget = 2008;
    // The share of the screen's width the board takes when the camera is fitted to it.
    static constexpr float ScreenWidthShare = 0.97f;
    static constexpr int SpecialPiecePuzzleOrder = 2007;
    static constexpr int SpecialPiecePuzzlePuzzleForRayOrder = 2006;
    static constexpr int SpecialPiecePuzzleRayOrder = 2005;
    static constexpr int DragPieceRendererOrder = 1004;
    static constexpr int PuzzleListOrder = 1504;
    static constexpr int BottomListPanelOrder = 1503;
    static constexpr int DroppedPieceRendererOrder = 1002;
    static constexpr int AssembledPieceRendererOrder = 0;

    // Progress percentage and save key, raised after every progress save.
    static inline Event<int, const std::string&> OnProgressChange;
    static constexpr float WinAnimDuration = 2.0f;
    static inline int PiecesCount = 0;
    static inline Event<int> OnPieceGrab;

    int _tempPieceOrder = 1004;
    bool enablePositionSaving = true;
    bool enablePiecesGroups = true;
    bool assembleInAnyPlace = false;
    bool randomizeRotation = false;
    bool changeOnlyRotation = false;
    bool fullyIn3D = false;
    PuzzleAnchor anchoring = PuzzleAnchor::TopLeft;
    bool decomposeToLeft = true;
    bool decomposeToRight = true;
    bool decomposeToTop = false;
    bool decomposeToBottom = false;
    Vector3 horizontalAreasSize{5.0f, 5.0f, 5.0f};
    Vector3 horizontalAreaOffset{1.0f, 0.0f, 1.0f};
    Vector3 verticalAreasSize{5.0f, 5.0f, 5.0f};
    Vector3 verticalAreaOffset{0.0f, 1.0f, 1.0f};
    bool autoHorizontalAreaOffset = true;
    bool autoVerticalAreaOffset = true;
    float movementTime = 0.1f;
    float rotationSpeed = -90.0f;
    bool gradualRotation = true;
    float dragOffsetZ = 0.0f;
    float dragTiltSpeed = 0.0f;
    float mobileDragOffsetY = 0.0f;
    bool alternativeDragging = false;
    float allowedDistance = 0.5f;
    float allowedRotation = 10.0f;
    bool invertedRules = false;
    std::vector<PuzzlePiecePtr> pieces;
    Bounds puzzleBounds;
    MaterialPtr pieceMaterial_assembled;
    PuzzleState state = PuzzleState::None;
    std::vector<int> movedPieces;
    std::vector<PuzzlePiecePtr> overlappedPieces;
    std::vector<int> ungroupedPieces;
    Vector3 pieceCenterOffset;
    Vector2 oldPointerPosition;
    int currentPiece = -1;
    Ref<Transform> currentObjectTransform;
    Ref<PuzzlePieceGroup> currentGroup;
    Ref<GameObject> currentObject;
    float timeToRotate = 0.0f;
    float grabTime = 0.0f;
    std::function<std::vector<int>()> PiecesStackGetter;
    bool saveAfterMove = true;
    // Piece object -> its shape. The key is the object's identity only and is never dereferenced.
    std::unordered_map<const GameObject*, PuzzleElementPtr> PiecesMap;
    TexturePtr winShineMask;
    Ref<SpriteRenderer> background;
    std::function<std::vector<int>()> getAssembledPieces;
    jigsaw::PuzzleGameState PuzzleGameState = jigsaw::PuzzleGameState::None;

    void Prepare();

    // The frame step. pieceToDrop receives the released piece when the result is DropPiece (valid for
    // this frame).
    PuzzleState ProcessPuzzle(const PuzzleInput& input, PuzzlePiece*& pieceToDrop);
    PuzzleState ProcessPuzzle(Vector3 pointer, bool dragInput, int rotationDirection, PuzzlePiece*& pieceToDrop,
                              bool canMove = true);

    PuzzlePiece* GetCurrentPiece() const;
    void CapturePuzzle(PuzzlePiece& piece);

    void MovePiece(int id, Vector3 target, bool useLocalSpace, float movementTime,
                   std::function<void()> callback = {});
    void ReturnPiece(int id, float movementTime);
    void ReturnCurrentPiece(float movementTime);
    void ReturnAll(float movementTime);
    void MoveTutorialPieces(std::span<const int> ids);

    bool IsPieceInPlace(const PuzzlePiece& piece, float allowedDistance, float allowedRotation) const;
    bool IsPieceInPlace(int index, float allowedDistance, float allowedRotation) const;
    bool IsAssembled() const;

    int GetPieceId(const PuzzlePiece& piece) const;
    int FindPieceIndex(const PuzzlePiece* piece) const;
    int GetPointedPieceId(Vector3 pointer, bool onlyMoved = true) const;
    int GetAnyMovedPiece() const;
    int GetAnyActiveMovedPiece() const;

    void ApplyFiltration(PuzzlePiecesFiltrationMode mode, std::span<const int> exceptions = {});
    void SetPiecesActive(bool flag);
    void ResetPieceSortingOrder(bool resetAll);
    void UpdateOrderForBorder();
    void UpdateUngroupedPiecesList();
    void CreateUngroupedPiecesList();
    bool SetupSpecialPiece(int index, std::optional<SpecialPieceRecord>& data);
    void NonrandomPuzzle();
    void DispatchEventForBoosterMagnetBySelectAssemblePiece(Vector3 pointer, bool isPointerDown);

    // Layout of loose pieces, the camera and the background (PuzzleControllerLayout.cpp).
    void CalculateBounds();
    // Where the pieces' pictures lie once every piece is home, in world space.
    Bounds SolvedBounds() const;
    // Scatters the unplaced pieces (only those in filter when given) into the side areas, or parks them
    // far above their places for the tray when movePieces is false. A piece in savedPositions goes
    // exactly there instead. Reseeds the shared random generator from the clock.
    void DecomposePuzzle(const std::vector<int>* filter = nullptr, bool movePieces = true,
                         const std::map<int, TrackData>* savedPositions = nullptr);
    void ShufflePuzzle();
    void ChangeHorizontalAreasSize(Vector3 size);
    std::vector<PuzzlePiecePtr> DecomposeSidesFilter(jigsaw::DecomposeSides side) const;
    std::vector<PuzzlePiecePtr> DecomposeSidesFilter(jigsaw::DecomposeSides side, std::span<const int> indices) const;
    // camera null means the main camera.
    void AlignWithCameraCenter(Camera* camera, bool centerAnchoring, bool changeCameraSize, float cameraSizeTuner);
    void FitToScreen(Camera& camera, ScreenAnchor anchor) { FitToScreenByWidth(camera, anchor); }
    void FitToScreenByWidth(Camera& camera, ScreenAnchor anchor);
    PuzzleAnchor SetAnchor(PuzzleAnchor anchor);
    // The picture behind the puzzle, named image name + "_background"; empty without an image.
    Ref<SpriteRenderer> GenerateBackground(const TexturePtr& image, bool adjustToPuzzle, bool centerAnchoring,
                                           std::string_view tag, int sortingOrder);
    void TryToClampAllGroups();

    // Progress in the preference store under saveKey (PuzzleControllerProgress.cpp).
    const std::string& SaveKey() const { return GetGameObject().Name(); }
    void SaveProgress(const std::string& saveKey);
    void SavePiecesPosition() { SavePiecesPosition(movedPieces); }
    void SavePiecesPosition(const std::vector<int>& list);
    // Places the saved pieces and puts the saved loose ones back where they lay. Entries that do not
    // parse are skipped; those pieces stay unplaced and are scattered like unsaved ones.
    void LoadProgress(const std::string& saveKey, std::function<std::vector<int>()> assembledPiecesSupplier,
                      std::string_view positionsSuffix);
    void ResetProgress(const std::string& saveKey);
    // Placed piece indices stored under saveKey (empty when none are).
    static std::vector<int> ReadAssembledPieces(const std::string& saveKey);
    // The saved tray order; nullopt when none is stored (the tray then sorts the pieces itself).
    static std::optional<std::vector<int>> ReadPiecesStack(const std::string& saveKey);

    // Blocks input through the bus and plays the win shine over the background, then calls back.
    void AnimatePiecesBeforeWin(std::function<void()> callback);

    // The root the pieces hang under (this object).
    Transform& Root() const { return GetTransform(); }

private:
    void Grab(const PuzzleInput& input);
    void Release(const PuzzleInput& input);
    void CollectOverlappedPieces(const PuzzlePiece& held);
    void ClearHeld();
    void RemoveMoved(int index);
    static void RemoveIndex(std::vector<int>& list, int index);
    static bool Contains(const std::vector<int>& list, int index);
    Task<> WinShine(std::function<void()> callback);
    void TurnAboutCenter(PuzzlePiece& piece, float degrees);
    float RandomTurn() const;
    Vector3 ScatterPosition(jigsaw::DecomposeSides side, const PuzzlePiece& piece, int index) const;
};

}  // namespace jigsaw
