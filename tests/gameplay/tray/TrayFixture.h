// A game scene with a real board cut from a generated picture, the event bus and the pieces tray, on
// the headless engine with the real preference store.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/PuzzleGenerator_Runtime.h"
#include "core/PuzzleGameState.h"
#include "gameplay/tray/PiecesTrayBuilder.h"
#include "gameplay/tray/PuzzlePiecesListScreen.h"
#include "platform/core/Vector2.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"

namespace jigsaw::test {

class TrayFixture {
public:
    // A landscape window (wider than tall) gets the tray as a column at the left edge.
    explicit TrayFixture(int piecesPerSide = 3, int width = 540, int height = 960);
    ~TrayFixture();

    // Hands the board's pieces (in the given index order, or all in index order) to the tray and waits
    // for the fill.
    void Fill(PuzzleGameState state = PuzzleGameState::New, bool sort = false, std::vector<int> order = {});
    void Frames(int n, const std::function<void()>& inject = {}) { engine.Step(n, inject); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    PuzzlePiece& Piece(int index) { return *board->pieces[static_cast<size_t>(index)]; }
    PuzzlePiecesListScrollView& View() { return *tray->ScrollView(); }
    std::vector<int> TrayOrder() const;
    // Indices of the pieces in shown slots, left to right.
    std::vector<int> ShownOrder() const;
    Vector2 ScreenOf(Vector3 world) const;
    Vector2 ScreenOfPiece(int index);
    // Moves a piece (held by nobody) to a point given in the strip's local space.
    void PutAtStripLocal(int index, float x, float y);
    // Press at from, move in steps to to (pixels), release there.
    void MouseDrag(Vector2 from, Vector2 to, int steps);

    ScopedMainStore store;
    testing::HeadlessEngine engine;
    PuzzleGenerator_Runtime* generator = nullptr;
    PuzzleController* board = nullptr;
    PuzzlePiecesListScreen* tray = nullptr;
    std::vector<int> grabbed;  // OnPieceGrab
    int captured = -1;         // the drag callback
};

}  // namespace jigsaw::test
