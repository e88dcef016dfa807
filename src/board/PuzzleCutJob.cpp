/*
 * Runs one puzzle cut as a small state machine that moves from not started through cutting to a
 * single final state. Step is the driver: its first call validates the input, builds the shared
 * plan and picks the sides, and every call then adds pieces to the grid, either cut here or
 * collected from the pool. Both routes count pieces in the same counter, and reaching columns
 * times rows means success. Errors, exceptions during a step and cancellation all go through Fail,
 * which, like Succeed, stops the work before calling back.
 */
#include "board/PuzzleCutJob.h"

#include <chrono>
#include <exception>

#include "board/TextureUtility.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace jigsaw {

namespace {
// A steady clock never jumps when the system time is changed, so budget differences stay
// meaningful.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// Only stores its inputs; missing textures are reported by the first Step, through Fail.
PuzzleCutJob::PuzzleCutJob(int cols, int rows, TexturePtr subElement, int elementBaseSize, TexturePtr picture,
                           Callbacks callbacks, std::string selectedPuzzleName)
    : _cols(cols),
      _rows(rows),
      _subElement(std::move(subElement)),
      _elementBaseSize(elementBaseSize),
      _picture(std::move(picture)),
      _callbacks(std::move(callbacks)),
      _selectedPuzzleName(std::move(selectedPuzzleName)),
      _now(SteadySeconds) {}

PuzzleCutJob::~PuzzleCutJob() { StopWorkers(); }

bool PuzzleCutJob::Step(double budgetSeconds) {
    if (IsFinished()) return true;
    // Taken before Begin, so on the calling thread the setup time counts against the first step's
    // budget.
    const double start = _now();
    try {
        // When Begin returns false it has already called Fail, so the job is over.
        if (_state == State::NotStarted && !Begin()) return true;
        if (_batch) CollectFinished();
        else CutOnThisThread(start, budgetSeconds);
        // Collecting or cutting may just have failed the job, hence the check before declaring
        // success.
        if (!IsFinished() && _nextPiece == _cols * _rows) Succeed();
    } catch (const std::exception& e) {
        Fail("Puzzle generating exception: " + std::string(e.what()) + " " + _selectedPuzzleName);
    }
    return IsFinished();
}

bool PuzzleCutJob::Begin() {
    _state = State::Cutting;
    // Drops any event-style cancel made before the first step; a polled cancel source still
    // counts.
    _breakGenerationPuzzle = false;
    // Attached before the input checks, so that the detach in Fail has its counterpart even when a
    // texture is missing.
    if (_callbacks.attachCancelHandler) _callbacks.attachCancelHandler();

    if (!_picture) {
        Fail("GeneratePuzzlePieces: image is null");
        return false;
    }
    if (!_subElement) {
        Fail("GeneratePuzzlePieces: subElement is null");
        return false;
    }
    const float B = static_cast<float>(_elementBaseSize);
    // Picture pixels per cell divided by the base size: a 1000 x 600 picture in 5 x 3 cells with
    // base 100 gives 200 / 100 = 2 on both axes.
    const Vector2 sizeRatio(static_cast<float>(_picture->Width()) / static_cast<float>(_cols) / B,
                            static_cast<float>(_picture->Height()) / static_cast<float>(_rows) / B);
    // The template is read and turned once per generation, not per piece.
    const std::vector<Color32>& knob = _subElement->PixelVector();
    const int w = _subElement->Width(), h = _subElement->Height();
    _plan = std::make_shared<PieceCutPlan>(_cols, _rows, _elementBaseSize, _picture,
                                           KnobAlpha::From(knob, TextureUtility::Rotate90(knob, w, h, false), w, h),
                                           sizeRatio);

    _grid = PuzzleGrid{};
    _grid.cols = _cols;
    _grid.rows = _rows;
    _grid.elementBaseSize = _elementBaseSize;
    _grid.SizeRatio = sizeRatio;
    _grid.pictureWidth = _picture->Width();
    _grid.pictureHeight = _picture->Height();
    // One empty slot per cell, so pieces can be stored by index in whatever order they arrive.
    _grid.elements.assign(static_cast<size_t>(_cols) * static_cast<size_t>(_rows), nullptr);
    // Sides are written into the plan, so this must finish before any shape is prepared from them.
    if (!ChooseSides()) return false;
    if (_workers != nullptr && _plan->Count() > 0) {
        // Shapes first, waited for here: from now on the workers only read the plan.
        _plan->PrepareAllShapes(_workers);
        std::shared_ptr<const PieceCutPlan> plan = _plan;
        // The task holds its own reference to the plan, so a piece still running after the job
        // drops its reference can finish.
        _batch = WorkBatch<PuzzleElementPtr>::Start(*_workers, plan->Count(),
                                                    [plan](int piece) { return plan->CutPiece(piece); });
    }
    return true;
}

bool PuzzleCutJob::ChooseSides() {
    // All sides in one pass, row by row from the top: a seed always gives the same shapes, whatever else
    // draws from the shared generator between frames.
    std::vector<PieceSides>& sides = _plan->Sides();
    for (int row = 0; row < _rows; ++row) {
        for (int col = 0; col < _cols; ++col) {
            if (IsCancelled()) {
                Fail("BreakGenerationPuzzle");
                return false;
            }
            const size_t index = static_cast<size_t>(PuzzleGrid::Index(col, row, _cols));
            PieceSides& s = sides[index];
            // Top and left mirror the neighbour already chosen, so touching edges fit: if piece 0
            // has right = 1, piece 1 gets left = -1. The outer border is 0, flat.
            s.top = row == 0 ? 0 : -sides[index - static_cast<size_t>(_cols)].bottom;
            s.left = col == 0 ? 0 : -sides[index - 1].right;
            // Bottom is drawn before right, and border sides draw nothing; changing either would
            // give other shapes for the same seed.
            s.bottom = row == _rows - 1 ? 0 : RandomKnobOrSocket();
            s.right = col == _cols - 1 ? 0 : RandomKnobOrSocket();
        }
    }
    return true;
}

// A draw of -1 gives -1 and a draw of 0 gives 1; the result is always odd, so it can never be the
// flat 0.
int PuzzleCutJob::RandomKnobOrSocket() { return Random::Range(-1, 1) * 2 + 1; }

void PuzzleCutJob::CutOnThisThread(double start, double budgetSeconds) {
    const int count = _cols * _rows;
    do {
        if (IsCancelled()) {
            Fail("BreakGenerationPuzzle");
            return;
        }
        const int k = _nextPiece;
        _plan->PrepareShape(k);
        _grid.elements[static_cast<size_t>(k)] = _plan->CutPiece(k);
        // Time is checked after a piece, so progress is made even with the budget used up, and a
        // step can overrun by about one piece.
        ++_nextPiece;
    } while (_nextPiece < count && _now() - start < budgetSeconds);
}

void PuzzleCutJob::CollectFinished() {
    if (IsCancelled()) {
        Fail("BreakGenerationPuzzle");
        return;
    }
    // On the simulated clock the pieces must land in the same frame on every machine, so the first
    // collection waits for the whole cut.
    if (Time::IsSimulated()) _batch->Wait();
    _batch->TakeFinished(_finished);
    std::string failure;
    for (auto& piece : _finished) {
        if (!piece.failure.empty()) {
            failure = std::move(piece.failure);
            break;
        }
        // The item number picks the slot, so finishing order does not matter; _nextPiece is only a
        // count here.
        _grid.elements[static_cast<size_t>(piece.item)] = std::move(piece.result);
        ++_nextPiece;
    }
    _finished.clear();
    // Reported after the loop because Fail clears _finished, which the loop is still walking.
    if (!failure.empty()) Fail("Puzzle generating exception: " + failure + " " + _selectedPuzzleName);
}

bool PuzzleCutJob::IsCancelled() const {
    return _breakGenerationPuzzle || (_isCancelRequested && _isCancelRequested());
}

// Shared by both endings and the destructor. It leaves the grid alone and works without a batch
// too.
void PuzzleCutJob::StopWorkers() {
    if (_batch) _batch->Cancel();
    _batch.reset();
    _finished.clear();
    _plan.reset();
}

void PuzzleCutJob::Succeed() {
    // Set before the callbacks, so onComplete already sees a finished job and can take the grid.
    _state = State::Succeeded;
    StopWorkers();
    if (_callbacks.detachCancelHandler) _callbacks.detachCancelHandler();
    if (_callbacks.onComplete) _callbacks.onComplete(true);
}

// Cancellation ends here too, so it is logged like an error. Pieces cut so far stay in the grid.
void PuzzleCutJob::Fail(const std::string& message) {
    _state = State::Failed;
    StopWorkers();
    Log::Error("{}", message);
    CrashReportLog::Append(message);
    if (_callbacks.detachCancelHandler) _callbacks.detachCancelHandler();
    if (_callbacks.onComplete) _callbacks.onComplete(false);
}

}  // namespace jigsaw
