// Cutting a picture into masked piece images, resumable from frame to frame: the first step chooses every
// cell's sides in one go (so the shared random generator is drawn in a fixed order), then each step builds
// elements and cuts pieces until its time budget is used, at least one piece a step. A frame-scheduled
// task drives it: `while (!job.Step(PuzzleCutJob::FrameBudgetSeconds)) co_await NextFrame();`.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "board/PuzzleElement.h"
#include "board/PuzzleGrid.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {

class PuzzleCutJob {
public:
    static constexpr double FrameBudgetSeconds = 0.004;

    struct Callbacks {
        // Exactly once: true when every piece is cut, false on failure or cancellation.
        std::function<void(bool)> onComplete;
        // The owner connects BreakGenerationPuzzleEventHandler to the bus event
        // OnCloseGenerationNewOrUpdatePuzzle here (removing it first, so it is attached once)...
        std::function<void()> attachCancelHandler;
        // ...and removes it here, on every ending, before onComplete runs.
        std::function<void()> detachCancelHandler;
    };

    // elementBaseSize is the cell size B after the size rules; selectedPuzzleName only names the picture
    // in failure lines ("_" when there is none).
    PuzzleCutJob(int cols, int rows, TexturePtr subElement, int elementBaseSize, TexturePtr picture,
                 Callbacks callbacks, std::string selectedPuzzleName = "_");

    // Does the next slice of work; true once the job has ended (successfully or not).
    bool Step(double budgetSeconds);

    // The cancel request, checked before every cell's sides and before every piece.
    void BreakGenerationPuzzleEventHandler() { _breakGenerationPuzzle = true; }
    // An extra cancel source checked at the same points (for owners that poll rather than get an event).
    void SetCancelCheck(std::function<bool()> isCancelRequested) { _isCancelRequested = std::move(isCancelRequested); }
    // Seconds from any fixed origin; the budget is measured with it. Real time unless replaced.
    void SetClock(std::function<double()> now) { _now = std::move(now); }

    bool IsFinished() const { return _state == State::Succeeded || _state == State::Failed; }
    bool IsSucceeded() const { return _state == State::Succeeded; }
    int CutPieces() const { return _nextPiece; }
    // Complete once the job has succeeded (also inside onComplete(true)).
    const PuzzleGrid& Grid() const { return _grid; }
    PuzzleGrid TakeGrid() { return std::move(_grid); }

    // The W x H block under a piece, masked into a new image with clamped addressing.
    static TexturePtr ExtractFromImage(const Texture2D& picture, const PuzzleElement& element, int x, int y, int B,
                                       Vector2 sizeRatio, PuzzleMaskScratch& scratch);
    // The size of the piece image cut for an element.
    static int PieceWidth(const PuzzleElement& element, Vector2 sizeRatio);
    static int PieceHeight(const PuzzleElement& element, Vector2 sizeRatio);
    // The centre of the cell square inside a W x H piece image, normalised.
    static Vector2 PiecePivot(const PuzzleElement& element, int W, int H, Vector2 sizeRatio);

private:
    enum class State { NotStarted, Cutting, Succeeded, Failed };
    struct Sides {
        int top, left, bottom, right;
    };

    bool Begin();
    bool ChooseSides();
    void CutNextPiece();
    const PuzzleElement& ShapeOf(const Sides& s);
    bool IsCancelled() const;
    static int RandomKnobOrSocket();
    void Succeed();
    void Fail(const std::string& message);

    int _cols;
    int _rows;
    TexturePtr _subElement;
    int _elementBaseSize;
    TexturePtr _picture;
    Callbacks _callbacks;
    std::string _selectedPuzzleName;

    State _state = State::NotStarted;
    bool _breakGenerationPuzzle = false;
    std::function<bool()> _isCancelRequested;
    std::function<double()> _now;
    Vector2 _sizeRatio;
    std::vector<Color32> _subElementPixels;
    std::vector<Color32> _subElementPixelsRotated;
    std::vector<Sides> _sides;
    int _nextPiece = 0;
    PuzzleMaskScratch _scratch;
    // A mask depends only on the four sides, so a puzzle has at most 3^4 of them: each is built once, on
    // the first piece of its shape, and dropped when the job ends.
    // Masks larger than their piece images are resampled to the image size, built in _maskStorage.
    std::array<PuzzleElementPtr, 81> _shapes;
    std::vector<float> _maskStorage;
    PuzzleGrid _grid;
};

}  // namespace jigsaw
