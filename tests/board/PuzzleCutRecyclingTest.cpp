// Piece images start on recycled storage holding an earlier puzzle's pixels: a cut must overwrite every
// one of them, so a cut on recycled storage equals the same cut on fresh memory.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "board/PuzzleCutJob.h"
#include "platform/core/Random.h"

namespace jigsaw {
namespace {

PuzzleGrid CutPicture(const TexturePtr& picture, int cells, int seed) {
    Random::InitState(seed);
    PuzzleCutJob job(cells, cells, test::MakeKnobTemplate(10, 8), 24, picture, {});
    while (!job.Step(1.0)) {
    }
    EXPECT_TRUE(job.IsSucceeded());
    return job.TakeGrid();
}

TEST(PuzzleCutRecycling, CutOnRecycledStorageEqualsCutOnFreshMemory) {
    const int cells = 5;
    const auto picture = test::MakeNoisePicture(cells * 24 + 7, cells * 24 + 3, 21);
    Texture2D::ReleaseRecycledPixels();
    const PuzzleGrid fresh = CutPicture(picture, cells, 8);
    {
        // Another puzzle's pieces (other shapes, opaque pixels) die and leave their storage behind.
        PuzzleGrid other = CutPicture(test::MakeNoisePicture(cells * 24, cells * 24, 4, true), cells, 9);
    }
    ASSERT_GT(Texture2D::RecycledPixelBytes(), 0u);
    const PuzzleGrid recycled = CutPicture(picture, cells, 8);
    ASSERT_EQ(recycled.elements.size(), fresh.elements.size());
    for (size_t i = 0; i < fresh.elements.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "piece " << i);
        const Texture2D& a = *fresh.elements[i]->texture;
        const Texture2D& b = *recycled.elements[i]->texture;
        ASSERT_EQ(a.Width(), b.Width());
        ASSERT_EQ(a.Height(), b.Height());
        EXPECT_TRUE(a.PixelVector() == b.PixelVector());
    }
    Texture2D::ReleaseRecycledPixels();
    EXPECT_EQ(Texture2D::RecycledPixelBytes(), 0u);
}

}  // namespace
}  // namespace jigsaw
