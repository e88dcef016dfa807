// Cutting a picture into masked piece images, resumable from frame to frame: the first step chooses every
// cell's sides in one go (so the shared random generator is drawn in a fixed order). On the main thread
// each step then cuts pieces until its time budget is used, at least one piece a step; given a worker
// pool, the first step prepares every shape and hands the pieces to the pool, and each later step only
// collects the finished ones, so the main thread keeps drawing. A frame-scheduled task drives it:
// `while (!job.Step(PuzzleCutJob::FrameBudgetSeconds)) co_await NextFrame();`.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/PieceCutPlan.h"
#include "board/PuzzleElement.h"
#include "board/PuzzleGrid.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture2D.h"
#include "platform/tasks/WorkBatch.h"
#include "platform/tasks/WorkerPool.h"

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
    // Stops the pool's work on this puzzle (pieces already running finish and are dropped).
    ~PuzzleCutJob();
    PuzzleCutJob(const PuzzleCutJob&) = delete;
    PuzzleCutJob& operator=(const PuzzleCutJob&) = delete;

    // Cut the pieces on these threads (set before the first step; the pool must outlive the job's
    // work, as the shared pool does). Null: on the calling thread within each step's budget.
    void SetWorkers(WorkerPool* workers) { _workers = workers; }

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
    // Pieces cut and in the grid.
    int CutPieces() const { return _nextPiece; }
    // Complete once the job has succeeded (also inside onComplete(true)).
    const PuzzleGrid& Grid() const { return _grid; }
    PuzzleGrid TakeGrid() { return std::move(_grid); }

private:
    enum class State { NotStarted, Cutting, Succeeded, Failed };

    bool Begin();
    bool ChooseSides();
    void CutOnThisThread(double start, double budgetSeconds);
    void CollectFinished();
    bool IsCancelled() const;
    static int RandomKnobOrSocket();
    void Succeed();
    void Fail(const std::string& message);
    void StopWorkers();

    int _cols;
    int _rows;
    TexturePtr _subElement;
    int _elementBaseSize;
    TexturePtr _picture;
    Callbacks _callbacks;
    std::string _selectedPuzzleName;
    WorkerPool* _workers = nullptr;

    State _state = State::NotStarted;
    bool _breakGenerationPuzzle = false;
    std::function<bool()> _isCancelRequested;
    std::function<double()> _now;
    int _nextPiece = 0;
    // Shared with the pool's work while it runs; dropped when the job ends.
    std::shared_ptr<PieceCutPlan> _plan;
    std::shared_ptr<WorkBatch<PuzzleElementPtr>> _batch;
    std::vector<WorkBatch<PuzzleElementPtr>::Finished> _finished;
    PuzzleGrid _grid;
};

}  // namespace jigsaw
