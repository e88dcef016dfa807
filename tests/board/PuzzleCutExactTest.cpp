// The span cut against the cut the masks describe, done the plain way: PuzzleElement's float mask read at
// each pixel's nearest lower mask cell, alpha x factor + 0.5 truncated, colours kept, reads clamped to
// the picture. Byte for byte, on the calling thread and on a worker pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/PieceCutPlan.h"
#include "board/PuzzleCutJob.h"
#include "board/TextureUtility.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tasks/WorkerPool.h"

namespace jigsaw {
namespace {

// The W x H block whose lower-left pixel is (left, bottom), masked the plain way.
std::vector<Color32> MaskedBlock(const Texture2D& picture, const PuzzleElement& e, int left, int bottom, int W, int H) {
    std::vector<Color32> out;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const int my = y * e.maskHeight / H, mx = x * e.maskWidth / W;
            Color32 c = picture.GetPixel(left + x, bottom + y);  // clamped addressing
            const float factor = e.mask[static_cast<size_t>(my * e.maskWidth + mx)];
            c.a = static_cast<std::uint8_t>(static_cast<float>(c.a) * factor + 0.5f);
            out.push_back(c);
        }
    }
    return out;
}

std::vector<Color32> StraightforwardCut(const Texture2D& picture, const PuzzleElement& e, int col, int row, int B,
                                        int& W, int& H) {
    const Vector2 r = e.SizeRatio;
    W = static_cast<int>(r.x * static_cast<float>(e.maskWidth));
    H = static_cast<int>(r.y * static_cast<float>(e.maskHeight));
    const int left = static_cast<int>(r.x * (static_cast<float>(col * B) - e.pixelOffset.x));
    const int bottom = static_cast<int>(static_cast<float>(picture.Height()) - r.y * static_cast<float>(B * (row + 1)) -
                                        r.y * e.pixelOffset.height);
    return MaskedBlock(picture, e, left, bottom, W, H);
}

struct Case {
    int cols, rows, pictureWidth, pictureHeight, B, knobWidth, knobHeight;
    bool smooth;
};

PuzzleGrid CutWith(const Case& c, const TexturePtr& knob, const TexturePtr& picture, WorkerPool* workers) {
    Random::InitState(31);
    bool ok = false;
    PuzzleCutJob job(c.cols, c.rows, knob, c.B, picture, {[&ok](bool result) { ok = result; }, {}, {}});
    job.SetWorkers(workers);
    for (int step = 0; step < 1000000 && !job.Step(0.0); ++step) {
    }
    EXPECT_TRUE(ok);
    return job.TakeGrid();
}

TEST(PuzzleCutExact, EveryPieceEqualsTheStraightforwardCut) {
    const Case cases[] = {
        {4, 3, 97, 71, 20, 8, 6, true},        // odd picture, pieces about the mask's size
        {12, 9, 301, 227, 24, 10, 8, true},    // pieces smaller than their masks
        {5, 5, 157, 143, 12, 6, 4, true},      // pieces about 2.5 times their masks
        {3, 4, 61, 89, 12, 12, 4, true},       // the knob spans the whole side: sockets overlap in corners
        {2, 2, 33, 35, 16, 8, 6, false},       // hard-edged knob: no partial factor at all
        {7, 5, 101, 77, 40, 16, 12, true},     // pieces under half their masks
        {6, 2, 240, 31, 20, 9, 7, true},       // a flat strip
    };
    WorkerPool pool(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cols << "x" << c.rows << " on " << c.pictureWidth << "x"
                                        << c.pictureHeight << " B=" << c.B);
        const auto knob = test::MakeKnobTemplate(c.knobWidth, c.knobHeight, c.smooth);
        const auto picture = test::MakeNoisePicture(c.pictureWidth, c.pictureHeight, 17);  // alphas vary too
        const auto rotated = TextureUtility::Rotate90(knob->PixelVector(), knob->Width(), knob->Height(), false);
        const PuzzleGrid here = CutWith(c, knob, picture, nullptr);
        const PuzzleGrid pooled = CutWith(c, knob, picture, &pool);
        ASSERT_EQ(here.elements.size(), static_cast<size_t>(c.cols * c.rows));
        ASSERT_EQ(pooled.elements.size(), here.elements.size());
        int blended = 0;
        for (int row = 0; row < c.rows; ++row) {
            for (int col = 0; col < c.cols; ++col) {
                SCOPED_TRACE(testing::Message() << "piece " << col << "x" << row);
                const PuzzleElement& cut = *here.At(col, row);
                const PuzzleElement shape(cut.top, cut.left, cut.bottom, cut.right, c.B, *knob, knob->PixelVector(),
                                          rotated, here.SizeRatio);
                int W = 0, H = 0;
                const std::vector<Color32> expected = StraightforwardCut(*picture, shape, col, row, c.B, W, H);
                for (const PuzzleGrid* grid : {&here, &pooled}) {
                    const PuzzleElement& e = *grid->At(col, row);
                    ASSERT_TRUE(e.texture);
                    ASSERT_EQ(e.texture->Width(), W);
                    ASSERT_EQ(e.texture->Height(), H);
                    EXPECT_EQ(e.texture->Name(), PuzzleGrid::PieceName(col, row));
                    EXPECT_EQ(e.texture->WrapMode(), TextureWrapMode::Clamp);
                    EXPECT_EQ(e.pivot, PieceCutPlan::PiecePivot(shape, W, H, here.SizeRatio));
                    EXPECT_EQ((std::vector<int>{e.top, e.left, e.bottom, e.right}),
                              (std::vector<int>{cut.top, cut.left, cut.bottom, cut.right}));
                    EXPECT_EQ(e.pixelOffset, shape.pixelOffset);
                    EXPECT_EQ(e.maskWidth, shape.maskWidth);
                    EXPECT_EQ(e.maskHeight, shape.maskHeight);
                    const std::vector<Color32>& got = e.texture->PixelVector();
                    for (size_t i = 0; i < expected.size(); ++i) {
                        const Color32 a = got[i], b = expected[i];
                        ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a)
                            << "pixel " << i % static_cast<size_t>(W) << "," << i / static_cast<size_t>(W) << ": "
                            << int(a.a) << " instead of " << int(b.a);
                    }
                }
                for (const Color32& p : expected) blended += p.a != 0 && p.a != 255;
            }
        }
        // The table is only worth something if the knob rims are really cut through partial factors.
        if (c.smooth) {
            EXPECT_GT(blended, 0);
        }
    }
}

// Float rounding can put a block a pixel past the picture; reads there take the edge pixel. Blocks far
// past every edge check the clamping on its own.
TEST(PuzzleCutExact, BlocksPastThePictureReadItsEdge) {
    const auto knob = test::MakeKnobTemplate(8, 6);
    const auto rotated = TextureUtility::Rotate90(knob->PixelVector(), 8, 6, false);
    const KnobAlpha alpha = KnobAlpha::From(knob->PixelVector(), rotated, 8, 6);
    const auto picture = test::MakeNoisePicture(41, 37, 9);
    const Vector2 ratio(1.3f, 0.9f);
    const PuzzleElement shape(1, -1, 1, 1, 20, *knob, knob->PixelVector(), rotated, ratio);
    const int W = PieceCutPlan::PieceWidth(shape, ratio), H = PieceCutPlan::PieceHeight(shape, ratio);
    PieceMask mask;
    mask.Build(1, -1, 1, 1, 20, alpha, W, H);
    const std::pair<int, int> corners[] = {{-1, 0}, {41 - W + 1, 37 - H + 1}, {-7, -5}, {30, 20}, {-W - 3, 50}};
    for (auto [left, bottom] : corners) {
        SCOPED_TRACE(testing::Message() << left << "," << bottom);
        Texture2D image(W, H, Texture2D::Overwritten{});
        mask.Cut(*picture, left, bottom, image);
        EXPECT_TRUE(image.PixelVector() == MaskedBlock(*picture, shape, left, bottom, W, H));
    }
}

// A mask holds spans, not pixels: a 14 x 14 cut of a 2048 picture blends only the knob rims one by one.
TEST(PuzzleCutExact, MasksBlendOnlyTheRims) {
    const auto knob = test::MakeKnobTemplate(80, 56);
    const auto rotated = TextureUtility::Rotate90(knob->PixelVector(), 80, 56, false);
    const Vector2 ratio(2048.0f / 14.0f / 200.0f, 2048.0f / 14.0f / 200.0f);
    PieceMask mask;
    mask.Build(1, -1, 1, -1, 200, KnobAlpha::From(knob->PixelVector(), rotated, 80, 56),
               static_cast<int>(ratio.x * 200), static_cast<int>(ratio.y * 312));
    const PieceMask::Census census = mask.Count();
    const long long all = static_cast<long long>(mask.Width()) * mask.Height();
    EXPECT_EQ(census.copied + census.cleared + census.blended, all);
    EXPECT_GT(census.blended, 0);
    EXPECT_LT(census.blended * 20, all);  // under 5 % of the pixels
}

TEST(PuzzleCutExact, CancellingAPooledCutFailsOnceAndKeepsNoPiece) {
    WorkerPool pool(2);
    std::vector<bool> results;
    int detached = 0;
    {
        PuzzleCutJob job(20, 20, test::MakeKnobTemplate(10, 8), 24, test::MakeNoisePicture(480, 480, 5),
                         {[&](bool ok) { results.push_back(ok); }, {}, [&detached] { ++detached; }});
        job.SetWorkers(&pool);
        Log::StartCapture();
        job.Step(0.0);  // sides, shapes, the pieces handed to the pool
        job.BreakGenerationPuzzleEventHandler();
        EXPECT_TRUE(job.Step(0.0));
        const std::string log = Log::StopCapture();
        EXPECT_NE(log.find("BreakGenerationPuzzle"), std::string::npos) << log;
        EXPECT_FALSE(job.IsSucceeded());
        EXPECT_TRUE(job.Step(0.0));
    }  // the job goes while workers may still be cutting its last pieces
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(detached, 1);
}

TEST(PuzzleCutExact, APooledCutLeftUnfinishedIsDroppedSafely) {
    WorkerPool pool(2);
    const auto picture = test::MakeNoisePicture(600, 600, 6);
    for (int i = 0; i < 5; ++i) {
        PuzzleCutJob job(30, 30, test::MakeKnobTemplate(10, 8), 24, picture, {});
        job.SetWorkers(&pool);
        job.Step(0.0);
    }
    // Nothing to assert beyond surviving it (the sanitizer build checks the memory): the pool must
    // still cut a whole puzzle afterwards.
    bool ok = false;
    PuzzleCutJob job(4, 4, test::MakeKnobTemplate(10, 8), 24, picture, {[&ok](bool r) { ok = r; }, {}, {}});
    job.SetWorkers(&pool);
    while (!job.Step(0.0)) {
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(job.CutPieces(), 16);
}

}  // namespace
}  // namespace jigsaw
