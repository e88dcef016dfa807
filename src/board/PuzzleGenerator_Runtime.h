// The scene component that turns a picture into a puzzle. Shape generation and cutting run here while the
// puzzle loads (a task spread over frames); when the game scene starts it builds the board objects from
// the finished grid: the root, one sprite per piece at its solved place, shadows and the board controller.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/PuzzleAnchor.h"
#include "board/PuzzleController.h"
#include "board/PuzzleCutJob.h"
#include "board/PuzzleGrid.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskHandle.h"
#include "platform/tasks/WorkerPool.h"

namespace jigsaw {

// What the loading flow knows about the chosen puzzle.
struct SelectedPuzzle {
    TexturePtr bigPicture;     // the catalogue's selected big picture, null when missing
    int difficulty = 4;        // pieces per side as stored by the difficulty choice
    int subelementIndex = 0;   // knob template chosen by the remote configuration
    std::string name = "_";    // picture name, for failure lines
};

class PuzzleGenerator_Runtime : public Component {
public:
    // Settings, in declaration order.
    TexturePtr subElement;
    std::vector<TexturePtr> subElementsArray;
    MaterialPtr material;           // given to every piece renderer when set
    MaterialPtr assembledMaterial;  // handed to the board for placed pieces
    int cols = 2;
    int rows = 2;
    // The difficulty the board is built for; when set (above 0) the board's cols and rows follow the
    // picture's shape (PuzzleGenerationRules::GridFor) and the board is named by it, so a 12 x 9
    // board of a 4:3 picture at 10 keeps the key of its difficulty, "Puzzle_<id>_10x10". The cut for
    // a selected puzzle takes the same grid from its difficulty.
    int piecesPerSide = 0;
    PuzzleAnchor anchoring = PuzzleAnchor::TopLeft;
    float imageScale = 1.0f;
    bool isElementBaseSizeLikeSubElement = false;
    int elementBaseSize = 200;
    int pixelsPerUnit = 100;
    // Each piece's drop shadow (SpriteRenderer::SetDropShadow): offset x, y and blur in world units.
    // Light and soft, so where the shadows of a heap's pieces overlap they do not turn black.
    bool useShadows = false;
    Vector3 shadowOffset{0.1f, -0.1f, 1.0f};
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.4f};
    float shadowBlur = 0.06f;
    float allowedDistance = 0.75f;
    float allowedRotation = 10.0f;
    bool randomizeRotation = false;
    bool decomposeToLeft = true;
    bool decomposeToRight = true;
    bool decomposeToTop = false;
    bool decomposeToBottom = false;
    Vector3 horizontalAreasSize{5.0f, 5.0f, 5.0f};
    bool autoHorizontalAreaOffset = true;
    Vector3 horizontalAreaOffset{1.0f, 0.0f, 1.0f};
    Vector3 verticalAreasSize{5.0f, 5.0f, 5.0f};
    bool autoVerticalAreaOffset = true;
    Vector3 verticalAreaOffset{0.0f, 1.0f, 1.0f};
    std::string path;
    TexturePtr image;
    // The grid, rows x cols, row-major, row 0 = top row of the picture. Phase 1 leaves it here; the
    // loading flow hands it to the game scene's generator before phase 2.
    PuzzleGrid puzzleGrid;
    Ref<PuzzleController> puzzle;
    TexturePtr winShineMask;

    // How the cancel handler meets the event bus: attach connects BreakGenerationPuzzleEventHandler to
    // OnCloseGenerationNewOrUpdatePuzzle (removing it first), detach removes it. Unset: the live bus.
    std::function<void()> attachCancelHandler;
    std::function<void()> detachCancelHandler;
    // Measures the per-frame cutting budget; real time when unset.
    std::function<double()> cutClock;
    // The threads that cut the pieces while the loading screen keeps drawing (the shared pool in the
    // game). None: the main thread cuts within each frame's budget.
    WorkerPool* cutWorkers = nullptr;
    // Whether the difficulty panel asked for rotated pieces for this picture (the integer preference
    // "rotation_" + picture name equals 1). Unset: never.
    std::function<bool(const std::string& pictureName)> isRotationForced;

    // Phase 1 for the selected puzzle: shapes and cutting, spread over the next frames. onComplete is
    // called exactly once, true when the grid is ready in puzzleGrid.
    // The returned handle ends when generation does.
    TaskHandle CreatePuzzleFromSelectedPuzzle(const SelectedPuzzle& selected, std::function<void(bool)> onComplete);
    // generate = false (the game's use): phase 2 on the stored grid; returns the new board, or none on a
    // failure. generate = true: allocates a new grid and starts phase 1 without a callback; no board.
    // subelementIndex is the remote configuration's template choice (-1 keeps the current template).
    PuzzleController* CreatePuzzleFromImage(TexturePtr picture, bool generate, int subelementIndex = -1);
    bool IsGenerating() const { return _cutJob && !_cutJob->IsFinished(); }
    void BreakGenerationPuzzleEventHandler();
    // Drops every piece image of the grid (the game scene is going away).
    void DestroyPieces();
    const TexturePtr& GetSourceImage() const { return image; }

    void SetCols(int n);
    void SetRows(int n);
    void SetPiecesPerSide(int n) { piecesPerSide = n; }
    void SetPixelsPerUnit(int value);
    void SetElementBaseSize(int value);
    void SetImage(TexturePtr picture);
    void SelectSubElementByRemoteConfig(int subelementIndex);
    // B after the size rules, for the current template.
    int CellSize() const;

    // Material for piece renderers with the properties the sprite renderer draws (bevel colours, glow,
    // run highlight), and the one for placed pieces (no bevel).
    static MaterialPtr CreatePieceMaterial();
    static MaterialPtr CreateAssembledMaterial();

private:
    void ApplySizes();
    // cols and rows of the current picture at n pieces per side.
    void UseGridOfPicture(int n);
    Task<> RunCutJob();
    PuzzleController& SetPuzzleController(const std::string& pictureName);
    GameObject& CreatePieceObject(Transform& root, const PuzzleElementPtr& element, int col, int row);

    std::unique_ptr<PuzzleCutJob> _cutJob;
    TaskHandle _cutTask;
};

}  // namespace jigsaw
