/*
 * Builds a small puzzle board in its own scene and plays it frame by frame through pointer input.
 * Construction first resets the static state that boards share, then lays the pieces under one
 * root, and adds and prepares the controller once the pieces exist. Each step hands the pointer to
 * the board and then runs one frame of the scene, and a drag is a chain of such steps.
 */
#include "BoardFixture.h"

#include "BoardTestSupport.h"
#include "board/OnFieldPuzzleTrackerController.h"
#include "board/PuzzleBoardHooks.h"
#include "board/PuzzleElement.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "board/PuzzleGrid.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace jigsaw::test {

BoardFixture::BoardFixture(BoardOptions options) {
    UseSimulatedClock();
    PuzzleBoardHooks::Reset();
    OnFieldPuzzleTrackerController::dictionary.clear();
    PuzzleElement::CommonOffset = 0.0f;
    PuzzleController::OnPieceGrab.Clear();
    auto texture = std::make_shared<Texture2D>(140, 140);
    assembled = PuzzleGenerator_Runtime::CreateAssembledMaterial();
    GameObject& root = scene.CreateGameObject("Puzzle_test_board");
    for (int r = 0; r < options.rows; ++r) {
        for (int c = 0; c < options.cols; ++c) {
            GameObject& piece = scene.CreateGameObject(PuzzleGrid::PieceName(c, r), &root.GetTransform());
            // Rows run downwards: column 2, row 1 lies at (2, -1).
            piece.GetTransform().SetPosition({static_cast<float>(c), -static_cast<float>(r), 0.0f});
            auto& renderer = piece.AddComponent<SpriteRenderer>();
            // 140 pixels at 100 a unit make 1.4 units, so neighbours one unit apart overlap by
            // 0.4.
            renderer.SetSprite(Sprite::Create(texture, {0.5f, 0.5f}, 100.0f));
            if (options.shadows) renderer.SetDropShadow({0.0f, 0.0f, 0.0f, 0.5f}, {0.1f, -0.1f}, 0.06f);
            if (options.material) renderer.SetSharedMaterial(options.material);
        }
    }
    board = &root.AddComponent<PuzzleController>();
    board->pieceMaterial_assembled = assembled;
    board->Prepare();
    board->allowedDistance = 0.75f;
    board->UpdateOrderForBorder();
}

BoardFixture::~BoardFixture() { PuzzleBoardHooks::Reset(); }

void BoardFixture::Place(int index, float x, float y) {
    // Each index gets its own depth, -0.001 for piece 0 and -0.005 for piece 4, so two placed
    // pieces do not share a z.
    const float z = -0.001f * static_cast<float>(index + 1);
    board->MovePiece(index, {x, y, z}, false, 0.0f);
}

PuzzleState BoardFixture::Step(float x, float y, bool pressed, PuzzlePiece** dropped, int rotation) {
    // Starts as null, so the caller gets null on a step where the board reports no drop.
    PuzzlePiece* drop = nullptr;
    const PuzzleState s = board->ProcessPuzzle({x, y, 0.0f}, pressed, rotation, drop);
    if (dropped != nullptr) *dropped = drop;
    RunFrame(scene);
    return s;
}

// Takes four frames: from (0, 0) to (2, 0) the pointer is at x = 0, 1, 2 and again 2, released.
// The state and the dropped piece come from the release alone.
PuzzleState BoardFixture::Drag(float x0, float y0, float x1, float y1, PuzzlePiece** dropped) {
    Step(x0, y0, true);
    Step((x0 + x1) * 0.5f, (y0 + y1) * 0.5f, true);
    Step(x1, y1, true);
    return Step(x1, y1, false, dropped);
}

void BoardFixture::Frames(int n) { RunFrames(scene, n); }

int BoardFixture::CountObjectsNamed(const std::string& name) const {
    int n = 0;
    // Objects already marked for destruction but still in the scene are left out.
    scene.ForEachObject([&](const GameObject& o) { n += !o.IsDestroying() && o.Name() == name ? 1 : 0; });
    return n;
}

}  // namespace jigsaw::test
