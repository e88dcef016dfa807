/*
 * Cuts a small picture through the real generator, turns the resulting grid into a scene board and
 * checks that board against the grid and the generator's settings. The fixture constructor runs
 * the cut frame by frame, so a test body starts from the cut grid and only needs to change
 * settings and then build. Settings are changed before building because the checks expect the
 * board to carry them. The grid, the column and row counts and the picture stay on the generator
 * between builds.
 */
#include <gtest/gtest.h>

#include <string>

#include "BoardTestSupport.h"
#include "board/PuzzleBoardHooks.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"

namespace jigsaw {
namespace {

// A 3 x 3 grid cut for real from a 96 x 96 picture named "pic", then built into a board.
class PuzzleBoardConstructionTest : public testing::Test {
protected:
    // The hooks are static and outlive a single test, so they are reset before anything is cut.
    PuzzleBoardConstructionTest()
        : scene("PuzzleScene"), generator(scene.CreateGameObject("Generator").AddComponent<PuzzleGenerator_Runtime>()) {
        test::UseSimulatedClock();
        PuzzleBoardHooks::Reset();
        generator.subElementsArray = {test::MakeKnobTemplate(6, 4)};
        generator.subElement = generator.subElementsArray[0];
        generator.elementBaseSize = 16;
        // Each reading returns the previous total and then moves it on by 0.001, giving 0, 0.001,
        // 0.002 and so on. Time measured with it depends on how often the generator asks, not on
        // the speed of the machine.
        generator.cutClock = [this] { return (now += 0.001) - 0.001; };
        picture = test::MakeNoisePicture(96, 96, 3);
        picture->SetName("pic");
        generator.CreatePuzzleFromSelectedPuzzle({picture, 3, 0, "pic"}, {});
        // The cut is spread over frames. The limit of 1000 ends the loop if the cut never
        // completes, instead of hanging the run.
        for (int i = 0; i < 1000 && generator.IsGenerating(); ++i) test::RunFrame(scene);
    }

    // Assembles a board from the grid already cut and can be called repeatedly. The result can be
    // null, so callers assert on it before use.
    PuzzleController* Build() { return generator.CreatePuzzleFromImage(picture, false); }

    // Must stay declared before the generator: members are initialised in declaration order, and
    // the generator reference is bound to a component created in this scene.
    Scene scene;
    PuzzleGenerator_Runtime& generator;
    TexturePtr picture;
    double now = 0.0;
};

TEST_F(PuzzleBoardConstructionTest, BuildsNamedPiecesAtTheirCellsUnderATaggedRoot) {
    // The offsets are what the anchor subtracts from x and adds to y. The board is 96 / 100 = 0.96
    // units wide, so centring shifts it by 0.48.
    struct Case {
        PuzzleAnchor anchoring;
        float ox, oy;
    } cases[] = {{PuzzleAnchor::TopLeft, 0.0f, 0.0f}, {PuzzleAnchor::Center, 0.48f, 0.48f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchoring));
        generator.anchoring = c.anchoring;
        PuzzleController* board = Build();
        ASSERT_NE(board, nullptr);
        GameObject& root = board->GetGameObject();
        EXPECT_EQ(root.Name(), "Puzzle_pic_3x3");
        EXPECT_EQ(root.Tag(), "Puzzle_Main");
        EXPECT_EQ(generator.puzzle.Get(), board);
        ASSERT_EQ(root.GetTransform().ChildCount(), 9);
        ASSERT_EQ(board->pieces.size(), 9u);
        EXPECT_EQ(PuzzleController::PiecesCount, 9);
        // Three pieces across 96 pixels at 100 pixels per unit give 0.32 units per cell. With the
        // centre anchor, column 2 lies at 0.64 - 0.48 = 0.16.
        const float cell = 96.0f / 3.0f / 100.0f;
        for (int r = 0; r < 3; ++r) {
            for (int col = 0; col < 3; ++col) {
                // Children and pieces run row by row, while the name puts the column first: row 1,
                // column 2 is index 5 and is called piece_2x1.
                const int index = r * 3 + col;
                Transform& t = root.GetTransform().GetChild(index);
                EXPECT_EQ(t.Name(), "piece_" + std::to_string(col) + "x" + std::to_string(r));
                const Vector3 p = t.Position();
                EXPECT_NEAR(p.x, cell * static_cast<float>(col) - c.ox, 1e-5f);
                // Rows count downwards from the top of the picture, so y falls as the row grows.
                EXPECT_NEAR(p.y, c.oy - cell * static_cast<float>(r), 1e-5f);
                EXPECT_EQ(p.z, 0.0f);
                const PuzzlePiece& piece = *board->pieces[static_cast<size_t>(index)];
                EXPECT_EQ(piece.PuzzleElement, generator.puzzleGrid.At(col, r));
                EXPECT_EQ(piece.renderer->GetSprite()->Texture(), generator.puzzleGrid.At(col, r)->texture);
                EXPECT_EQ(piece.renderer->GetSprite()->Pivot(), generator.puzzleGrid.At(col, r)->pivot);
                EXPECT_EQ(piece.renderer->SortingOrder(), 0);
                // The solved place is shifted by the knob depth shared by every shape.
                const float shift = PuzzleElement::CommonOffset;
                EXPECT_GT(shift, 0.0f);
                EXPECT_EQ(piece.startPosition, t.LocalPosition() + Vector3(shift, -shift, 0.0f));
            }
        }
        // Both cases build a root with the same name, so the first board is destroyed and a frame
        // is run before the next one is built.
        Destroy(root);
        test::RunFrame(scene);
    }
}

TEST_F(PuzzleBoardConstructionTest, ShadowsMaterialsAndBoardSettingsComeFromTheGenerator) {
    generator.useShadows = true;
    generator.material = PuzzleGenerator_Runtime::CreatePieceMaterial();
    generator.assembledMaterial = PuzzleGenerator_Runtime::CreateAssembledMaterial();
    generator.allowedDistance = 0.6f;
    generator.allowedRotation = 7.0f;
    generator.decomposeToTop = true;
    generator.horizontalAreaOffset = {2.0f, 0.5f, 1.0f};
    std::string askedFor;
    // The callback is asked with the picture's name, and its true answer must switch on random
    // rotation on the board. It writes to a local, so it is valid only while this test runs.
    generator.isRotationForced = [&](const std::string& name) {
        askedFor = name;
        return true;
    };
    PuzzleController* board = Build();
    ASSERT_NE(board, nullptr);

    Transform& piece = board->GetTransform().GetChild(4);
    // The shadow is the piece's own, drawn with it: no object of its own.
    EXPECT_EQ(piece.ChildCount(), 0);
    const auto* pieceRenderer = piece.GetComponent<SpriteRenderer>();
    EXPECT_TRUE(pieceRenderer->IsDropShadowShown());
    EXPECT_EQ(pieceRenderer->DropShadowColor(), (Color{0.0f, 0.0f, 0.0f, 0.4f}));
    EXPECT_EQ(pieceRenderer->DropShadowOffset(), (Vector2{0.1f, -0.1f}));
    EXPECT_EQ(pieceRenderer->SharedMaterial(), generator.material);

    EXPECT_EQ(board->pieceMaterial_assembled, generator.assembledMaterial);
    EXPECT_FLOAT_EQ(board->allowedDistance, 0.6f);
    EXPECT_FLOAT_EQ(board->allowedRotation, 7.0f);
    EXPECT_TRUE(board->randomizeRotation);
    EXPECT_EQ(askedFor, "pic");
    EXPECT_TRUE(board->decomposeToTop);
    // The generator's offsets replace the ones the preparation computed.
    EXPECT_EQ(board->horizontalAreaOffset, (Vector3{2.0f, 0.5f, 1.0f}));
}

TEST_F(PuzzleBoardConstructionTest, AMissingOrMismatchedGridBuildsNothing) {
    // Only the requested size changes here; the grid keeps its 3 x 3 cut, so the two disagree and
    // the build must return null. The second call covers an empty grid.
    generator.cols = generator.rows = 4;
    Log::StartCapture();
    EXPECT_EQ(generator.CreatePuzzleFromImage(picture, false), nullptr);  // the grid was cut 3 x 3
    generator.puzzleGrid = PuzzleGrid{};
    EXPECT_EQ(generator.CreatePuzzleFromImage(picture, false), nullptr);
    const std::string log = Log::StopCapture();
    EXPECT_NE(log.find("<color=red>SOMETHING WENT WRONG!</color> \n"), std::string::npos);
    EXPECT_EQ(scene.Find("Puzzle_pic_3x3"), nullptr);
}

TEST_F(PuzzleBoardConstructionTest, FrameFiltrationHidesInnerPiecesUntilAllIsChosen) {
    PuzzleController* board = Build();
    ASSERT_NE(board, nullptr);
    // The whole board is 0.96 units wide, so x from 5 to 13 leaves no piece at home. Filtering
    // skips placed pieces, so without this move nothing would be hidden.
    for (int i = 0; i < 9; ++i) board->MovePiece(i, {5.0f + static_cast<float>(i), 5.0f, 0.0f}, false, 0.0f);

    board->ApplyFiltration(PuzzlePiecesFiltrationMode::Frame);
    // In a 3 x 3 grid index 4 is the only piece without an outer edge.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(board->pieces[static_cast<size_t>(i)]->IsActive(), i != 4) << i;
    board->ApplyFiltration(PuzzlePiecesFiltrationMode::All);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(board->pieces[static_cast<size_t>(i)]->IsActive()) << i;
    // Pieces in this list stay visible in frame mode even when they are inner ones.
    const int keep[] = {4};
    board->ApplyFiltration(PuzzlePiecesFiltrationMode::Frame, keep);
    EXPECT_TRUE(board->pieces[4]->IsActive());

    // A placed piece is never touched: hidden or shown, it stays as it is.
    board->ReturnPiece(4, 0.0f);
    board->pieces[4]->SetActive(false);
    board->ApplyFiltration(PuzzlePiecesFiltrationMode::All);
    EXPECT_FALSE(board->pieces[4]->IsActive());
}

}  // namespace
}  // namespace jigsaw
