/*
 * Runs PuzzleCutJob on small generated pictures and checks the pieces it cuts, how it spreads the
 * work over steps, and how it ends when cancelled or missing an input. A test calls Step until it
 * returns true, then reads the pieces from the job and the callbacks from a Journal. Shapes come
 * from the global Random, so tests that compare shapes seed it before the job runs. Cut pixels are
 * checked two ways: by laying the pieces back over the picture and against a reference cut.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/PuzzleCutJob.h"
#include "board/TextureUtility.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace jigsaw {
namespace {

// Records how the job ends: the callback results and where the cancel handler stood when they came.
struct Journal {
    std::vector<bool> results;
    int attached = 0;
    int detached = 0;
    // Also stays true when no result came at all, so it proves something only next to a check of
    // results.
    bool detachedBeforeComplete = true;

    // The lambdas capture this, so the Journal must stay in place and outlive the job. Declaring
    // it before the job gives that order of destruction.
    PuzzleCutJob::Callbacks Callbacks() {
        return {[this](bool ok) {
                    results.push_back(ok);
                    if (detached == 0) detachedBeforeComplete = false;
                },
                [this] { ++attached; }, [this] { ++detached; }};
    }
};

// The frame cap keeps a job that never finishes from hanging the run. Reaching it is not reported
// here, so callers must check the result themselves.
void RunToEnd(PuzzleCutJob& job, double budget = PuzzleCutJob::FrameBudgetSeconds) {
    for (int frame = 0; frame < 100000 && !job.Step(budget); ++frame) {
    }
}

// Sides of every cell of a finished grid, row-major.
std::vector<std::vector<int>> SidesOf(const PuzzleGrid& grid) {
    std::vector<std::vector<int>> sides;
    // The order fixes the indices: 0 top, 1 left, 2 bottom, 3 right.
    for (const auto& e : grid.elements) sides.push_back({e->top, e->left, e->bottom, e->right});
    return sides;
}

// SameSeedGivesTheSameShapes redraws the first two sides straight after the same seed, so building
// the template and picture here must not draw from Random before the job does.
PuzzleGrid CutWithSeed(int seed, int cols, int rows) {
    Random::InitState(seed);
    Journal journal;
    PuzzleCutJob job(cols, rows, test::MakeKnobTemplate(4, 3), 8, test::MakeNoisePicture(cols * 8, rows * 8, 1),
                     journal.Callbacks());
    RunToEnd(job);
    // EXPECT does not stop the test, so a failed cut still hands its grid to the caller.
    EXPECT_EQ(journal.results, std::vector<bool>{true});
    return job.TakeGrid();
}

TEST(PuzzleCutJob, SidesAgreeWithNeighboursAndTheFrameIsFlat) {
    for (auto [cols, rows] : {std::pair{2, 2}, std::pair{5, 3}, std::pair{35, 35}}) {
        SCOPED_TRACE(testing::Message() << cols << "x" << rows);
        const PuzzleGrid grid = CutWithSeed(123, cols, rows);
        // Must be fatal: the loops below dereference At(c, r) for every cell.
        ASSERT_EQ(grid.elements.size(), static_cast<size_t>(cols * rows));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const PuzzleElement& e = *grid.At(c, r);
                ASSERT_TRUE(e.texture);
                EXPECT_EQ(e.texture->Name(), PuzzleGrid::PieceName(c, r));
                // An equality of two conditions checks both ways: border sides are flat, and no
                // inner side may be flat.
                EXPECT_EQ(e.top == 0, r == 0);
                EXPECT_EQ(e.bottom == 0, r == rows - 1);
                EXPECT_EQ(e.left == 0, c == 0);
                EXPECT_EQ(e.right == 0, c == cols - 1);
                EXPECT_EQ(e.IsFrameElement(), r == 0 || c == 0 || r == rows - 1 || c == cols - 1);
                // Inner sides are never 0, so equal and opposite values mean a knob (1) always
                // meets a socket (-1). Checking right and bottom neighbours covers each shared
                // edge once.
                if (c + 1 < cols) {
                    EXPECT_EQ(grid.At(c + 1, r)->left, -e.right);
                }
                if (r + 1 < rows) {
                    EXPECT_EQ(grid.At(c, r + 1)->top, -e.bottom);
                }
                for (int side : {e.top, e.left, e.bottom, e.right}) EXPECT_TRUE(side == -1 || side == 0 || side == 1);
                EXPECT_TRUE(e.mask.empty());  // dropped once the piece is cut
            }
        }
    }
}

TEST(PuzzleCutJob, SameSeedGivesTheSameShapes) {
    const auto a = SidesOf(CutWithSeed(417, 6, 6));
    EXPECT_EQ(SidesOf(CutWithSeed(417, 6, 6)), a);
    // A 6 x 6 grid has 2 * 6 * 5 = 60 shared edges, so two seeds agreeing on all of them by chance
    // is not a concern.
    EXPECT_NE(SidesOf(CutWithSeed(418, 6, 6)), a);
    // Sides are drawn bottom then right, cell by cell from the top-left.
    Random::InitState(417);
    // Range yields -1 or 0 here, which becomes -1 * 2 + 1 = -1 (socket) or 0 * 2 + 1 = 1 (knob).
    // Swapping this draw with the next one would break the match.
    const int bottom00 = Random::Range(-1, 1) * 2 + 1;
    const int right00 = Random::Range(-1, 1) * 2 + 1;
    EXPECT_EQ(a[0][2], bottom00);
    EXPECT_EQ(a[0][3], right00);
}

// Placed back at their cells, the piece images of a fully opaque picture add up to one opaque picture:
// every knob fills exactly its neighbour's socket, with no gap and no overlap beyond anti-aliasing.
TEST(PuzzleCutJob, PiecesTileThePictureWithoutGapOrOverlap) {
    // B is the cell side, w and h the template size. The third case leaves 30 - 9 = 21 beside the
    // knob, split 10 and 11, so knob and socket must round the same way to fit.
    struct Case {
        int B, w, h;
    } cases[] = {{24, 10, 8}, {12, 12, 4}, {30, 9, 7}};  // second: the knob spans the whole side
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "B=" << c.B << " w=" << c.w << " h=" << c.h);
        const int cols = 5, rows = 4;
        Random::InitState(99);
        const auto picture = test::MakeNoisePicture(cols * c.B, rows * c.B, 3, true);
        Journal journal;
        PuzzleCutJob job(cols, rows, test::MakeKnobTemplate(c.w, c.h), c.B, picture, journal.Callbacks());
        RunToEnd(job);
        ASSERT_TRUE(job.IsSucceeded());
        const PuzzleGrid& grid = job.Grid();
        // Sums alpha per picture pixel as int, so an overlap can show as up to 510 instead of
        // wrapping around.
        std::vector<int> coverage(static_cast<size_t>(picture->Width() * picture->Height()), 0);
        for (int r = 0; r < rows; ++r) {
            for (int col = 0; col < cols; ++col) {
                const PuzzleElement& e = *grid.At(col, r);
                const Texture2D& image = *e.texture;
                const int left = col * c.B - e.LeftMargin();
                // Grid rows count down from the top, pixel rows up from the bottom. With B = 24
                // and 4 rows, the top row's cells start at 96 - 24 = 72, and a bottom knob of
                // height 8 moves the image start to 64.
                const int bottom = picture->Height() - c.B * (r + 1) - e.BottomMargin();
                for (int y = 0; y < image.Height(); ++y) {
                    for (int x = 0; x < image.Width(); ++x) {
                        const Color32 p = image.GetPixel(x, y);
                        if (p.a == 0) continue;
                        const int px = left + x, py = bottom + y;
                        // Has to come before the GetPixel call and the coverage index, which both
                        // use these coordinates.
                        ASSERT_TRUE(px >= 0 && py >= 0 && px < picture->Width() && py < picture->Height());
                        const Color32 src = picture->GetPixel(px, py);
                        // Colours must match even at partly transparent edges, so the cut may
                        // change alpha only.
                        ASSERT_EQ((std::vector<int>{p.r, p.g, p.b}), (std::vector<int>{src.r, src.g, src.b}));
                        coverage[static_cast<size_t>(py * picture->Width() + px)] += p.a;
                    }
                }
                // The pivot is the centre of the cell square inside the image.
                EXPECT_NEAR(e.pivot.x * static_cast<float>(image.Width()), e.LeftMargin() + c.B / 2.0f, 1e-3);
                EXPECT_NEAR(e.pivot.y * static_cast<float>(image.Height()), e.BottomMargin() + c.B / 2.0f, 1e-3);
            }
        }
        for (size_t i = 0; i < coverage.size(); ++i) {
            // Along a seam, knob and socket alpha are each rounded to a byte, so their sum may
            // miss 255 by one.
            ASSERT_NEAR(coverage[i], 255, 1) << "pixel " << i % picture->Width() << "," << i / picture->Width();
        }
    }
}

// The 8-bit cut against the float steps done one by one, on a picture whose size does not divide evenly.
TEST(PuzzleCutJob, EightBitCutMatchesTheFloatCut) {
    // The grid of cells is 60 x 80, so one mask cell spans 157 / 60 = 2.62 by 203 / 80 = 2.54
    // picture pixels, a different fraction on each axis.
    const int cols = 3, rows = 4, B = 20;
    const auto knob = test::MakeKnobTemplate(8, 6);
    const auto picture = test::MakeNoisePicture(157, 203, 11);
    Random::InitState(5);
    Journal journal;
    PuzzleCutJob job(cols, rows, knob, B, picture, journal.Callbacks());
    RunToEnd(job);
    ASSERT_TRUE(job.IsSucceeded());
    const PuzzleGrid& grid = job.Grid();
    const auto rotated = TextureUtility::Rotate90(knob->PixelVector(), knob->Width(), knob->Height(), false);
    int alphaOffByOne = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const PuzzleElement& cut = *grid.At(c, r);
            // The job drops each mask after cutting, so the element is rebuilt from its four sides
            // to get the mask back for the reference.
            const PuzzleElement shape(cut.top, cut.left, cut.bottom, cut.right, B, *knob, knob->PixelVector(), rotated,
                                      grid.SizeRatio);
            const test::ReferencePiece ref = test::ReferenceCut(*picture, shape, c, r, B);
            ASSERT_EQ(cut.texture->Width(), ref.width);
            ASSERT_EQ(cut.texture->Height(), ref.height);
            // Equal sizes also keep the index below valid for both pixel lists.
            ASSERT_EQ(ref.pixels.size(), cut.texture->PixelVector().size()) << "reference block left the picture";
            for (size_t i = 0; i < ref.pixels.size(); ++i) {
                const Color32 a = cut.texture->PixelVector()[i], b = ref.pixels[i];
                ASSERT_EQ((std::vector<int>{a.r, a.g, a.b}), (std::vector<int>{b.r, b.g, b.b}));
                ASSERT_LE(std::abs(a.a - b.a), 1) << "piece " << c << "x" << r << " pixel " << i;
                alphaOffByOne += a.a != b.a;
            }
        }
    }
    // Kept in the test report only: it shows how often alpha differs within the allowed tolerance,
    // without failing.
    RecordProperty("alphaOffByOne", alphaOffByOne);
}

TEST(PuzzleCutJob, TimeBudgetCutsAsManyPiecesAsFitAndAtLeastOne) {
    // With 0.0035 the clock reads 0 at the start, then 0.001, 0.002 and 0.003 after three pieces,
    // still within budget. The fourth reads 0.004 and ends the step, leaving 2 of the 6 pieces for
    // the next.
    struct Case {
        double budget;
        std::vector<int> piecesPerStep;
    } cases[] = {
        {0.0, {1, 1, 1, 1, 1, 1}},   // budget used up: still one piece a step
        {0.0035, {4, 2}},            // 1 ms a piece on the fake clock
        {1.0, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        double now = 0.0;
        Journal journal;
        PuzzleCutJob job(3, 2, test::MakeKnobTemplate(4, 3), 8, test::MakeNoisePicture(24, 16, 2), journal.Callbacks());
        // Read once at the start of a step and once after each piece: every piece "takes" a millisecond.
        job.SetClock([&now] { return (now += 0.001) - 0.001; });
        std::vector<int> steps;
        int before = 0;
        while (true) {
            const bool done = job.Step(c.budget);
            // CutPieces() is a running total, hence the difference. A first entry above 0 shows
            // that the sides are drawn in the same step as the first piece.
            steps.push_back(job.CutPieces() - before);
            before = job.CutPieces();
            if (done) break;
            EXPECT_TRUE(journal.results.empty());
        }
        EXPECT_EQ(steps, c.piecesPerStep);
        EXPECT_EQ(journal.results, std::vector<bool>{true});
        EXPECT_TRUE(job.Step(c.budget));  // a finished job stays finished and calls back no more
        EXPECT_EQ(journal.results.size(), 1u);
    }
}

TEST(PuzzleCutJob, CancellationAndMissingInputsFailOnce) {
    struct Case {
        const char* name;
        bool picture, knob;
        int cancelAtCheck;   // via the cancel check, counted from 1; 0 = never
        int handlerAfterStep; // the bus handler after this many steps; 0 = never
        const char* message;
        int piecesCut;
    } cases[] = {
        {"no picture", false, true, 0, 0, "GeneratePuzzlePieces: image is null", 0},
        {"no template", true, false, 0, 0, "GeneratePuzzlePieces: subElement is null", 0},
        {"during sides", true, true, 3, 0, "BreakGenerationPuzzle", 0},
        {"before first piece", true, true, 13, 0, "BreakGenerationPuzzle", 0},  // 12 cells, then the piece
        {"mid cut", true, true, 0, 2, "BreakGenerationPuzzle", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        PuzzleCutJob job(4, 3, c.knob ? test::MakeKnobTemplate(4, 3) : nullptr, 8,
                         c.picture ? test::MakeNoisePicture(32, 24, 4) : nullptr, journal.Callbacks(), "pic_7");
        int checks = 0;
        // The count rises before the comparison, so 0 never matches. The check answers true for
        // one call only, so the job must act on it at once.
        job.SetCancelCheck([&] { return ++checks == c.cancelAtCheck; });
        Log::StartCapture();
        int steps = 0;
        while (!job.Step(0.0)) {
            // With a zero budget each step cuts one piece, so calling the handler after step 2
            // leaves exactly 2 pieces cut.
            if (++steps == c.handlerAfterStep) job.BreakGenerationPuzzleEventHandler();
        }
        const std::string log = Log::StopCapture();
        EXPECT_EQ(journal.results, std::vector<bool>{false});
        EXPECT_TRUE(journal.detachedBeforeComplete);
        // Holds for the missing inputs too: the handler is attached and detached even when nothing
        // can be cut.
        EXPECT_EQ(journal.attached, 1);
        EXPECT_EQ(journal.detached, 1);
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_NE(log.find(std::string("crash report: ") + c.message), std::string::npos) << log;
        EXPECT_EQ(job.CutPieces(), c.piecesCut);
        EXPECT_FALSE(job.IsSucceeded());
        // True from Step means the job has ended, not that it succeeded.
        EXPECT_TRUE(job.Step(1.0));
        EXPECT_EQ(journal.results.size(), 1u);
    }
}

// The request comes after construction, so it is the first Step that clears it. The same call
// between steps ends the job, as in the "mid cut" case.
TEST(PuzzleCutJob, CancelRequestBeforeTheStartIsCleared) {
    Journal journal;
    PuzzleCutJob job(2, 2, test::MakeKnobTemplate(4, 3), 8, test::MakeNoisePicture(16, 16, 4), journal.Callbacks());
    job.BreakGenerationPuzzleEventHandler();  // left over from an earlier run: the start clears it
    RunToEnd(job);
    EXPECT_EQ(journal.results, std::vector<bool>{true});
}

}  // namespace
}  // namespace jigsaw

namespace jigsaw {
namespace {

TEST(PuzzleCutJob, ExceptionWhileCuttingFailsWithItsMessage) {
    Journal journal;
    PuzzleCutJob job(3, 3, test::MakeKnobTemplate(4, 3), 8, test::MakeNoisePicture(24, 24, 4), journal.Callbacks(),
                     "pic_7");
    int checks = 0;
    job.SetCancelCheck([&checks]() -> bool {
        // The 3 x 3 grid spends checks 1 to 9 on sides, then one per piece: 10 and 11 pass, 12
        // throws, so two pieces are done.
        if (++checks == 12) throw std::runtime_error("out of memory");  // while cutting the third piece
        return false;
    });
    Log::StartCapture();
    RunToEnd(job, 0.0);
    const std::string log = Log::StopCapture();
    EXPECT_NE(log.find("Puzzle generating exception: out of memory pic_7"), std::string::npos) << log;
    // The exception does not leave Step; it ends the job through the same callbacks as a
    // cancellation.
    EXPECT_EQ(journal.results, std::vector<bool>{false});
    EXPECT_EQ(journal.detached, 1);
    EXPECT_EQ(job.CutPieces(), 2);
}

}  // namespace
}  // namespace jigsaw
