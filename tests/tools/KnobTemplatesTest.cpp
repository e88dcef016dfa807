#include <gtest/gtest.h>

#include "ContentToolFixture.h"
#include "tools/image/ImageIo.h"
#include "tools/masks/KnobTemplates.h"

namespace jigsaw::tools::test {
namespace {

int Alpha(const Image8& image, int x, int row) { return image.Row(row)[x * 4 + 3]; }

TEST(KnobTemplatesTest, AlphaIsZeroOutsideTheKnobAndFullAtItsCore) {
    const auto templates = KnobTemplates::All();
    ASSERT_GE(templates.size(), 3u);
    for (const auto& t : templates) {
        SCOPED_TRACE(t.fileName);
        const Image8& image = t.image;
        const int w = image.width, h = image.height, bottom = h - 1, centre = w / 2;
        // Nothing on the top row or the outer columns: the knob never touches the template's border.
        for (int x = 0; x < w; ++x) EXPECT_EQ(Alpha(image, x, 0), 0) << "top row x=" << x;
        for (int row = 0; row < h; ++row) {
            EXPECT_EQ(Alpha(image, 0, row), 0) << "left column row=" << row;
            EXPECT_EQ(Alpha(image, w - 1, row), 0) << "right column row=" << row;
        }
        // The bottom row lies on the piece edge: solid under the neck, clear towards the corners.
        EXPECT_EQ(Alpha(image, centre, bottom), 255);
        EXPECT_EQ(Alpha(image, 1, bottom), 0);
        EXPECT_EQ(Alpha(image, w - 2, bottom), 0);
        // The head, well above the edge, is solid; beside the neck halfway up it is clear.
        EXPECT_EQ(Alpha(image, centre, h / 3), 255);
        EXPECT_EQ(Alpha(image, w / 8, h / 2), 0);
        // Anti-aliased: some partial values along the outline.
        int partial = 0;
        for (size_t i = 3; i < image.pixels.size(); i += 4) partial += image.pixels[i] > 0 && image.pixels[i] < 255;
        EXPECT_GT(partial, w / 2);
        // Symmetric about the middle of the side, so a knob and the neighbour's socket agree.
        for (int row = 0; row < h; row += 7)
            for (int x = 0; x < w / 2; x += 5) EXPECT_NEAR(Alpha(image, x, row), Alpha(image, w - 1 - x, row), 1);
    }
}

TEST(KnobTemplatesTest, WidthsFitTheCellSizeRules) {
    // The default cell of 200 must lie in [2w, 4w] for the ordinary templates; index 1 is as wide
    // as the cell it spans.
    const auto templates = KnobTemplates::All();
    for (size_t i : {0u, 2u}) {
        EXPECT_LE(2 * templates[i].image.width, 200) << i;
        EXPECT_GE(4 * templates[i].image.width, 200) << i;
        EXPECT_LE(templates[i].image.height, templates[i].image.width) << i;
    }
    EXPECT_EQ(templates[1].image.width, 200);
    EXPECT_LT(templates[1].image.height, templates[1].image.width / 2);
}

TEST(KnobTemplatesTest, WrittenPngsKeepTheAlpha) {
    const std::filesystem::path knobs = std::filesystem::path(JIGSAW_CONTENT_DIR) / "assets" / "knobs";
    for (const auto& t : KnobTemplates::All()) {
        std::string error;
        const auto png = ImageIo::ReadPngRgba(knobs / t.fileName, error);
        ASSERT_TRUE(png) << t.fileName << ": " << error;
        EXPECT_EQ(png->width, t.image.width);
        EXPECT_EQ(png->height, t.image.height);
        EXPECT_TRUE(png->pixels == t.image.pixels) << t.fileName;
    }
    std::string error;
    const auto shine = ImageIo::ReadPngRgba(knobs / "win_shine_mask.png", error);
    ASSERT_TRUE(shine) << error;
    const int n = shine->width;
    // A band along the rising diagonal: bright on it, clear in the far corners.
    EXPECT_GT(shine->Row(n / 2)[(n / 2) * 4 + 3], 240);
    EXPECT_EQ(shine->Row(0)[3], 0);
    EXPECT_EQ(shine->Row(n - 1)[(n - 1) * 4 + 3], 0);
    EXPECT_GT(shine->Row(0)[(n - 1) * 4 + 3], 240);
}

}  // namespace
}  // namespace jigsaw::tools::test
