// A small board built straight from sprites (no cutting): cols x rows pieces one world unit apart, each
// drawn 1.4 units wide as if it had knob margins, lying under a root at the origin. Pieces start in place;
// Scatter moves chosen pieces away like the layout step would.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/PuzzleController.h"
#include "platform/render/Material.h"
#include "platform/scene/Scene.h"

namespace jigsaw::test {

struct BoardOptions {
    int cols = 3;
    int rows = 1;
    bool shadows = false;
    MaterialPtr material;  // given to every piece when set

    static BoardOptions Grid(int cols, int rows, bool shadows = false, MaterialPtr material = {}) {
        BoardOptions o;
        o.cols = cols;
        o.rows = rows;
        o.shadows = shadows;
        o.material = std::move(material);
        return o;
    }
};

class BoardFixture {
public:
    explicit BoardFixture(BoardOptions options = {});
    ~BoardFixture();

    Scene scene{"PuzzleScene"};
    PuzzleController* board = nullptr;
    MaterialPtr assembled;

    PuzzlePiece& Piece(int index) { return *board->pieces[static_cast<size_t>(index)]; }
    // Puts a piece at a world position (x, y) at once, away from its place.
    void Place(int index, float x, float y);
    // One frame step with the pointer at (x, y).
    PuzzleState Step(float x, float y, bool pressed, PuzzlePiece** dropped = nullptr, int rotation = 0);
    // Press on (x0, y0), drag to (x1, y1) over a few frames and release there.
    PuzzleState Drag(float x0, float y0, float x1, float y1, PuzzlePiece** dropped = nullptr);
    void Frames(int n);
    int CountObjectsNamed(const std::string& name) const;
};

}  // namespace jigsaw::test
