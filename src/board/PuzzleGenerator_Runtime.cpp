/*
 * Turns a picture into a puzzle in two phases that share puzzleGrid. The first settles template,
 * picture, grid and sizes, then steps a PuzzleCutJob frame by frame and takes its grid on success;
 * the second builds a root, one sprite per cell and the board controller from that stored grid.
 * Both go through the settings in the same order, because the grid is measured on the scaled
 * picture and the cell size depends on the chosen template. The second phase rejects a grid whose
 * columns, rows or element count differ from the board's, and turns exceptions into a logged
 * warning and a null board.
 */
#include "board/PuzzleGenerator_Runtime.h"

#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "board/PuzzleBoardHooks.h"
#include "board/PuzzleGenerationRules.h"
#include "core/EventDispatchController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/BevelMasks.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Awaiters.h"
#include "platform/tasks/WorkerPool.h"

namespace jigsaw {

void PuzzleGenerator_Runtime::SetCols(int n) { cols = PuzzleGenerationRules::ClampCells(n); }

void PuzzleGenerator_Runtime::SetRows(int n) { rows = PuzzleGenerationRules::ClampCells(n); }

void PuzzleGenerator_Runtime::SetPixelsPerUnit(int value) {
    pixelsPerUnit = PuzzleGenerationRules::ClampPixelsPerUnit(value);
}

// CellSize() reads the member, so the raw value is stored first and then replaced by the ruled
// one. With a template 60 wide, 100 is raised to 120 and 300 lowered to 240; without a template
// the value stays as given.
void PuzzleGenerator_Runtime::SetElementBaseSize(int value) {
    elementBaseSize = value;
    elementBaseSize = CellSize();
}

// Scaling happens here, once, so imageScale has to be set beforehand; changing it later does not
// touch the stored image.
void PuzzleGenerator_Runtime::SetImage(TexturePtr picture) {
    image = PuzzleGenerationRules::ScaleImage(picture, imageScale);
}

// An index outside the array changes nothing, which is how -1 keeps the current template. A usable
// one sets template and flag together, so moving from index 1 to another also returns the cell
// size to the clamped range.
void PuzzleGenerator_Runtime::SelectSubElementByRemoteConfig(int subelementIndex) {
    if (!PuzzleGenerationRules::IsSubElementIndexUsable(subelementIndex, subElementsArray.size())) return;
    subElement = subElementsArray[static_cast<size_t>(subelementIndex)];
    isElementBaseSizeLikeSubElement = PuzzleGenerationRules::IsElementBaseSizeLikeSubElementFor(subelementIndex);
}

int PuzzleGenerator_Runtime::CellSize() const {
    // Without a template the generation step reports the failure; the size is then irrelevant.
    if (!subElement) return elementBaseSize;
    return PuzzleGenerationRules::CellSize(elementBaseSize, subElement->Width(), isElementBaseSizeLikeSubElement);
}

// Measures the stored image, so SetImage must come first. A 1500 x 1000 picture at 10 gives 12 x
// 8; with no image the result is n x n, not yet clamped, which ApplySizes does afterwards.
void PuzzleGenerator_Runtime::UseGridOfPicture(int n) {
    const PuzzleGridSize grid = image ? PuzzleGenerationRules::GridFor(n, image->Width(), image->Height()) : PuzzleGridSize{n, n};
    cols = grid.cols;
    rows = grid.rows;
}

// The fields are public and can be written past the setters, so the limits are applied again
// before each use. The ruled cell size replaces elementBaseSize, and a later template is therefore
// clamped from this result, not from the first setting.
void PuzzleGenerator_Runtime::ApplySizes() {
    cols = PuzzleGenerationRules::ClampCells(cols);
    rows = PuzzleGenerationRules::ClampCells(rows);
    pixelsPerUnit = PuzzleGenerationRules::ClampPixelsPerUnit(pixelsPerUnit);
    elementBaseSize = CellSize();
}

TaskHandle PuzzleGenerator_Runtime::CreatePuzzleFromSelectedPuzzle(const SelectedPuzzle& selected,
                                                              std::function<void(bool)> onComplete) {
    SelectSubElementByRemoteConfig(selected.subelementIndex);
    Log::Info("Performance CreatePuzzleFromSelectedPuzzle Start");
    // A missing picture does not stop the flow here: the job is still created, with a null image
    // and a square grid.
    if (!selected.bigPicture) Log::Info("CreatePuzzleFromSelectedPuzzle texture is null");
    SetImage(selected.bigPicture);
    UseGridOfPicture(selected.difficulty);
    Random::InitState(PuzzleGenerationRules::Seed());
    ApplySizes();
    // Emptied before cutting, so until the job succeeds the second phase finds no grid and refuses
    // to build, rather than showing the previous puzzle's pieces.
    puzzleGrid = PuzzleGrid{};

    PuzzleCutJob::Callbacks callbacks;
    // By default the break handler listens on the bus while the generation runs (closing the
    // difficulty panel stops it); callers may connect it elsewhere.
    callbacks.attachCancelHandler = [this] {
        if (attachCancelHandler) {
            attachCancelHandler();
        } else if (EventDispatchController* bus = PuzzleBoardHooks::Bus()) {
            // Removing first keeps a single registration when a generation starts while the
            // handler is still connected.
            bus->OnCloseGenerationNewOrUpdatePuzzle.Remove(this, &PuzzleGenerator_Runtime::BreakGenerationPuzzleEventHandler);
            bus->OnCloseGenerationNewOrUpdatePuzzle.Add(this, &PuzzleGenerator_Runtime::BreakGenerationPuzzleEventHandler);
        }
    };
    callbacks.detachCancelHandler = [this] {
        if (detachCancelHandler) {
            detachCancelHandler();
        } else if (EventDispatchController* bus = PuzzleBoardHooks::Bus()) {
            bus->OnCloseGenerationNewOrUpdatePuzzle.Remove(this, &PuzzleGenerator_Runtime::BreakGenerationPuzzleEventHandler);
        }
    };
    callbacks.onComplete = [this, onComplete = std::move(onComplete)](bool ok) {
        // The grid is taken before the caller's callback runs, so the callback can already use
        // puzzleGrid. On failure it stays empty.
        if (ok) puzzleGrid = _cutJob->TakeGrid();
        if (onComplete) onComplete(ok);
    };
    _cutJob = std::make_unique<PuzzleCutJob>(cols, rows, subElement, elementBaseSize, image, std::move(callbacks),
                                             selected.name);
    // Clock and workers have to be in place before the task starts, because its first slice runs
    // at once.
    if (cutClock) _cutJob->SetClock(cutClock);
    _cutJob->SetWorkers(cutWorkers);
    // RunCutJob reaches the job through the member, so an earlier task left running would step the
    // new job alongside the new task.
    _cutTask.Stop();
    _cutTask = StartTask(RunCutJob());
    return _cutTask;
}

Task<> PuzzleGenerator_Runtime::RunCutJob() {
    // The first slice runs at once; then one budget a frame.
    while (!_cutJob->Step(PuzzleCutJob::FrameBudgetSeconds)) co_await NextFrame();
}

PuzzleController* PuzzleGenerator_Runtime::CreatePuzzleFromImage(TexturePtr picture, bool generate, int subelementIndex) {
    if (generate) {
        SelectedPuzzle selected;
        selected.bigPicture = std::move(picture);
        // cols stands for pieces per side here and is then overwritten by the picture's grid: 10
        // on a 3:2 picture becomes 12 x 8.
        selected.difficulty = cols;
        selected.subelementIndex = subelementIndex;
        CreatePuzzleFromSelectedPuzzle(selected, {});
        return nullptr;
    }
    try {
        SelectSubElementByRemoteConfig(subelementIndex);
        SetImage(std::move(picture));
        if (piecesPerSide > 0) UseGridOfPicture(piecesPerSide);
        // Cleared before the checks below, so a failed build does not leave the previous board in
        // the reference.
        puzzle = nullptr;
        Random::InitState(PuzzleGenerationRules::Seed());
        ApplySizes();
        if (!image) throw std::runtime_error("no picture to build the board from");
        // PuzzleGrid::At indexes without a bounds check, so the loops over cols and rows rely on
        // this test. A 12 x 9 board needs exactly 108 elements.
        if (puzzleGrid.IsEmpty() || puzzleGrid.cols != cols || puzzleGrid.rows != rows ||
            static_cast<int>(puzzleGrid.elements.size()) != puzzleGrid.Count()) {
            throw std::runtime_error(fmt::format("the grid ({}x{}, {} elements) does not match the board {}x{}",
                                                 puzzleGrid.cols, puzzleGrid.rows, puzzleGrid.elements.size(), cols, rows));
        }
        return &SetPuzzleController(image->Name());
    } catch (const std::exception& e) {
        Log::Warning("<color=red>SOMETHING WENT WRONG!</color> \n{}", e.what());
        return nullptr;
    }
}

// Throws when the cell has no element or no image; CreatePuzzleFromImage catches it and returns
// null.
GameObject& PuzzleGenerator_Runtime::CreatePieceObject(Transform& root, const PuzzleElementPtr& element, int col, int row) {
    if (!element || !element->texture) throw std::runtime_error(fmt::format("piece {}x{} has no image", col, row));
    Scene& scene = GetGameObject().GetScene();
    GameObject& piece = scene.CreateGameObject(PuzzleGrid::PieceName(col, row), &root);
    piece.GetTransform().SetPosition(puzzleGrid.PiecePosition(col, row, pixelsPerUnit, anchoring));
    auto& renderer = piece.AddComponent<SpriteRenderer>();
    // The sprite uses the same pixelsPerUnit as PiecePosition, which keeps image size and cell
    // spacing on one scale; differing values would open gaps or make pieces overlap.
    renderer.SetSprite(Sprite::Create(element->texture, element->pivot, static_cast<float>(pixelsPerUnit)));
    if (useShadows) renderer.SetDropShadow(shadowColor, {shadowOffset.x, shadowOffset.y}, shadowBlur);
    if (material) renderer.SetSharedMaterial(material);
    return piece;
}

PuzzleController& PuzzleGenerator_Runtime::SetPuzzleController(const std::string& pictureName) {
    Scene& scene = GetGameObject().GetScene();
    const std::string rootName = piecesPerSide > 0 ? fmt::format("Puzzle_{}_{}x{}", pictureName, piecesPerSide, piecesPerSide)
                                                   : fmt::format("Puzzle_{}_{}x{}", pictureName, cols, rows);
    GameObject& root = scene.CreateGameObject(rootName);
    std::unordered_map<const GameObject*, PuzzleElementPtr> map;
    map.reserve(puzzleGrid.elements.size());
    std::vector<BevelMasks::Job> looks;
    looks.reserve(puzzleGrid.elements.size());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const PuzzleElementPtr& element = puzzleGrid.At(c, r);
            GameObject& piece = CreatePieceObject(root.GetTransform(), element, c, r);
            // The look is read only after CreatePieceObject has set sprite, shadow and material,
            // since the baking below works from it.
            looks.push_back({element->texture, piece.GetComponent<SpriteRenderer>()->CurrentLook()});
            map.emplace(&piece, element);
        }
    }
    // Bevel and shadow baked while the board is built, on every core, rather than all in its first frame.
    BevelMasks::PrepareAll(looks, &WorkerPool::Shared());

    auto& board = root.AddComponent<PuzzleController>();
    board.pieceMaterial_assembled = assembledMaterial;
    board.winShineMask = winShineMask;
    board.anchoring = anchoring;
    board.PiecesMap = std::move(map);
    // Only what is assigned above is in place when Prepare runs. The settings below reach the
    // controller afterwards, so anything Prepare comes to depend on has to move up.
    board.Prepare();
    board.allowedDistance = allowedDistance;
    board.allowedRotation = allowedRotation;
    // The hook is asked only when the general setting is off, and an unset hook counts as no.
    board.randomizeRotation = randomizeRotation || (isRotationForced && isRotationForced(pictureName));
    board.decomposeToLeft = decomposeToLeft;
    board.decomposeToRight = decomposeToRight;
    board.decomposeToTop = decomposeToTop;
    board.decomposeToBottom = decomposeToBottom;
    board.horizontalAreasSize = horizontalAreasSize;
    board.autoHorizontalAreaOffset = autoHorizontalAreaOffset;
    board.horizontalAreaOffset = horizontalAreaOffset;
    board.verticalAreasSize = verticalAreasSize;
    board.autoVerticalAreaOffset = autoVerticalAreaOffset;
    board.verticalAreaOffset = verticalAreaOffset;
    puzzle = &board;
    return board;
}

// Glow 1 and run highlight 0 are the resting values from which PuzzlePiece::PlayReturnAnimation
// starts. That animation does nothing on a material without the glow property, and
// PuzzlePiece::SetColor skips colours the material lacks.
MaterialPtr PuzzleGenerator_Runtime::CreatePieceMaterial() {
    MaterialPtr m = Material::Create("Puzzle/Piece");
    m->SetColor(PuzzlePiece::SHADER_PROPERTY_HIGLIGHT_COLOR, {1.0f, 1.0f, 1.0f, 0.35f});
    m->SetColor(PuzzlePiece::SHADER_PROPERTY_SHADOW_COLOR, {0.0f, 0.0f, 0.0f, 0.35f});
    m->SetFloat(PuzzlePiece::SHADER_PROPERTY_GLOW, 1.0f);
    m->SetFloat(PuzzlePiece::SHADER_PROPERTY_RUN_HIGHLIGHT, 0.0f);
    return m;
}

MaterialPtr PuzzleGenerator_Runtime::CreateAssembledMaterial() {
    // A placed piece blends into the picture: no bevel, but it still glows when it lands.
    MaterialPtr m = CreatePieceMaterial();
    m->SetName("Puzzle/PieceAssembled");
    m->SetColor(PuzzlePiece::SHADER_PROPERTY_HIGLIGHT_COLOR, {1.0f, 1.0f, 1.0f, 0.0f});
    m->SetColor(PuzzlePiece::SHADER_PROPERTY_SHADOW_COLOR, {0.0f, 0.0f, 0.0f, 0.0f});
    return m;
}

// Does nothing before the first generation. The job is kept after it ends, so a late call still
// reaches it.
void PuzzleGenerator_Runtime::BreakGenerationPuzzleEventHandler() {
    if (_cutJob) _cutJob->BreakGenerationPuzzleEventHandler();
}

// Only the images go; the elements stay, so the grid still counts as filled, but building from it
// fails with "has no image". The elements are shared with the board's PiecesMap, which loses these
// images too.
void PuzzleGenerator_Runtime::DestroyPieces() {
    for (const auto& element : puzzleGrid.elements) {
        if (element) element->texture.reset();
    }
}

}  // namespace jigsaw
