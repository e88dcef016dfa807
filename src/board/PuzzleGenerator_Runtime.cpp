#include "board/PuzzleGenerator_Runtime.h"

#include "board/PuzzleGenerationRules.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace jigsaw {

void PuzzleGenerator_Runtime::SetCols(int n) { cols = PuzzleGenerationRules::ClampCells(n); }

void PuzzleGenerator_Runtime::SetRows(int n) { rows = PuzzleGenerationRules::ClampCells(n); }

void PuzzleGenerator_Runtime::SetPixelsPerUnit(int value) {
    pixelsPerUnit = PuzzleGenerationRules::ClampPixelsPerUnit(value);
}

void PuzzleGenerator_Runtime::SetElementBaseSize(int value) {
    elementBaseSize = value;
    elementBaseSize = CellSize();
}

void PuzzleGenerator_Runtime::SetImage(TexturePtr picture) {
    image = PuzzleGenerationRules::ScaleImage(picture, imageScale);
}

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

void PuzzleGenerator_Runtime::ApplySizes() {
    cols = PuzzleGenerationRules::ClampCells(cols);
    rows = PuzzleGenerationRules::ClampCells(rows);
    pixelsPerUnit = PuzzleGenerationRules::ClampPixelsPerUnit(pixelsPerUnit);
    elementBaseSize = CellSize();
}

void PuzzleGenerator_Runtime::CreatePuzzleFromSelectedPuzzle(const SelectedPuzzle& selected,
                                                              std::function<void(bool)> onComplete) {
    SelectSubElementByRemoteConfig(selected.subelementIndex);
    Log::Info("Performance CreatePuzzleFromSelectedPuzzle Start");
    if (!selected.bigPicture) Log::Info("CreatePuzzleFromSelectedPuzzle texture is null");
    cols = rows = selected.difficulty;
    SetImage(selected.bigPicture);
    Random::InitState(PuzzleGenerationRules::Seed());
    ApplySizes();
    puzzleGrid = PuzzleGrid{};

    PuzzleCutJob::Callbacks callbacks;
    callbacks.attachCancelHandler = [this] {
        if (attachCancelHandler) attachCancelHandler();
    };
    callbacks.detachCancelHandler = [this] {
        if (detachCancelHandler) detachCancelHandler();
    };
    callbacks.onComplete = [this, onComplete = std::move(onComplete)](bool ok) {
        if (ok) puzzleGrid = _cutJob->TakeGrid();
        if (onComplete) onComplete(ok);
    };
    _cutJob = std::make_unique<PuzzleCutJob>(cols, rows, subElement, elementBaseSize, image, std::move(callbacks),
                                             selected.name);
    if (cutClock) _cutJob->SetClock(cutClock);
    // The first slice runs at once, like the first step of a frame-scheduled task.
    _cutJob->Step(PuzzleCutJob::FrameBudgetSeconds);
}

void PuzzleGenerator_Runtime::Update() {
    // Until frame-scheduled tasks drive it, the cut advances one budget a frame from here.
    if (IsGenerating()) _cutJob->Step(PuzzleCutJob::FrameBudgetSeconds);
}

void PuzzleGenerator_Runtime::BreakGenerationPuzzleEventHandler() {
    if (_cutJob) _cutJob->BreakGenerationPuzzleEventHandler();
}

void PuzzleGenerator_Runtime::DestroyPieces() {
    for (const auto& element : puzzleGrid.elements) {
        if (element) element->texture.reset();
    }
}

}  // namespace jigsaw
