/*
 * Checks the arithmetic that turns a requested size and a picture into a grid, a cell size and a
 * scaled picture, and then a grid cell into a piece name and position. The tests are mostly tables
 * of inputs and expected values, and they share no state.
 */
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "board/PuzzleGenerationRules.h"
#include "board/PuzzleGrid.h"

namespace jigsaw {
namespace {

TEST(PuzzleGenerationRules, GridAndPixelBounds) {
    // Both limits are inclusive: 2 and 35 come back unchanged, while values outside move to the
    // nearer one.
    struct Case {
        int in, cells;
    } cells[] = {{1, 2}, {-3, 2}, {2, 2}, {14, 14}, {35, 35}, {50, 35}};
    for (const Case& c : cells) EXPECT_EQ(PuzzleGenerationRules::ClampCells(c.in), c.cells) << c.in;
    EXPECT_EQ(PuzzleGenerationRules::ClampPixelsPerUnit(3), 10);
    EXPECT_EQ(PuzzleGenerationRules::ClampPixelsPerUnit(100), 100);
    EXPECT_EQ(PuzzleGenerationRules::ClampPixelsPerUnit(5000), 1024);
}

TEST(PuzzleGenerationRules, GridOfAPictureHasNearSquareCellsOverItsWholeSurface) {
    // The expected grids fit n * sqrt(width / height) by n * sqrt(height / width), rounded, which
    // keeps about n * n cells: 10 at 4:3 gives 11.55 and 8.66, so 12 x 9. In the last row n drops
    // to 35 first, giving 40.4, cut to 35, and 30.3, so 30.
    struct Case {
        int n, width, height, cols, rows;
    } cases[] = {
        {10, 2048, 2048, 10, 10},  // square pictures keep n x n
        {14, 2048, 2047, 14, 14},  // a pixel off square still is
        {6, 0, 0, 6, 6},           // unknown size: square
        {10, 1024, 768, 12, 9},    // 4:3
        {10, 768, 1024, 9, 12},    // 3:4
        {4, 1024, 768, 5, 3},
        {4, 2000, 500, 8, 2},      // 4:1 panorama at the easiest size
        {14, 2000, 500, 28, 7},
        {40, 1024, 768, 35, 30},   // clamped to the cutter's bounds
    };
    for (const Case& c : cases) {
        const PuzzleGridSize grid = PuzzleGenerationRules::GridFor(c.n, c.width, c.height);
        EXPECT_EQ(grid, (PuzzleGridSize{c.cols, c.rows})) << c.n << " at " << c.width << " x " << c.height << ": "
                                                          << grid.cols << " x " << grid.rows;
        // An unknown size would give 0 / 0, and in the clamped row a limit may set a side instead
        // of the picture's shape.
        if (c.width == 0 || c.n > 14) continue;
        // Every cell within 25 % of square.
        const double cell = (static_cast<double>(c.width) / grid.cols) / (static_cast<double>(c.height) / grid.rows);
        // The limits mirror each other, as 1 / 0.75 = 1.33. The 5 x 3 grid strays furthest: 204.8
        // / 256 = 0.8.
        EXPECT_GT(cell, 0.75) << c.n << " at " << c.width << " x " << c.height;
        EXPECT_LT(cell, 1.34) << c.n << " at " << c.width << " x " << c.height;
    }
}

TEST(PuzzleGenerationRules, CellSizeStaysWithinTwoToFourTemplateWidths) {
    // A width of 80 allows 160 to 320, so 200 stays; 40 caps it at 160, and 120 raises it to 240.
    // With likeTemplate the cell takes the template width itself, outside that range.
    struct Case {
        int base, w;
        bool likeTemplate;
        int B;
    } cases[] = {{200, 80, false, 200}, {200, 40, false, 160}, {200, 120, false, 240}, {200, 64, true, 64}};
    for (const Case& c : cases) EXPECT_EQ(PuzzleGenerationRules::CellSize(c.base, c.w, c.likeTemplate), c.B);
    EXPECT_TRUE(PuzzleGenerationRules::IsSubElementIndexUsable(1, 2));
    EXPECT_FALSE(PuzzleGenerationRules::IsSubElementIndexUsable(2, 2));
    EXPECT_FALSE(PuzzleGenerationRules::IsSubElementIndexUsable(-1, 2));
    EXPECT_TRUE(PuzzleGenerationRules::IsElementBaseSizeLikeSubElementFor(1));
    EXPECT_FALSE(PuzzleGenerationRules::IsElementBaseSizeLikeSubElementFor(0));
}

TEST(PuzzleGenerationRules, ImageScaleRoundsHalvesToEven) {
    // 500.5 goes down to 500 and 501.5 up to 502; rounding halves up would give 501 for the first.
    EXPECT_EQ(PuzzleGenerationRules::ScaledSize(1001, 0.5f), 500);
    EXPECT_EQ(PuzzleGenerationRules::ScaledSize(1003, 0.5f), 502);
    EXPECT_EQ(PuzzleGenerationRules::ScaledSize(1000, 0.75f), 750);
    const auto picture = test::MakeNoisePicture(1001, 30, 1);
    // Compares pointers: at scale 1 the caller gets the same texture back, not a copy.
    EXPECT_EQ(PuzzleGenerationRules::ScaleImage(picture, 1.0f), picture);  // used as it comes
    const auto half = PuzzleGenerationRules::ScaleImage(picture, 0.5f);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->Width(), 500);
    EXPECT_EQ(half->Height(), 15);
    EXPECT_EQ(PuzzleGenerationRules::ScaleImage(nullptr, 0.5f), nullptr);
}

TEST(PuzzleGrid, PieceNamesAndSolvedPositions) {
    EXPECT_EQ(PuzzleGrid::PieceName(3, 1), "piece_3x1");
    PuzzleGrid grid;
    grid.cols = 4;
    grid.rows = 2;
    grid.pictureWidth = 800;
    grid.pictureHeight = 400;
    // Cells are 2 x 2 units at 100 pixels per unit; rows go down from the top.
    EXPECT_EQ(grid.PiecePosition(3, 1, 100, PuzzleAnchor::TopLeft), Vector3(6, -2, 0));
    // Center moves the origin by half the picture, here 8 x 4 units, so the first cell's top-left
    // corner lands at (-4, 2).
    EXPECT_EQ(grid.PiecePosition(0, 0, 100, PuzzleAnchor::Center), Vector3(-4, 2, 0));
    // At 200 pixels per unit a cell is 1 unit and the picture 4 x 2, giving 3 - 2 = 1 and -1 + 1 =
    // 0.
    EXPECT_EQ(grid.PiecePosition(3, 1, 200, PuzzleAnchor::Center), Vector3(1, 0, 0));
}

}  // namespace
}  // namespace jigsaw
