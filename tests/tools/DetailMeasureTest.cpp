/*
 * Tests the detail measure on made-up pictures whose answer is known, then holds each bundled
 * picture to the same threshold. The first test fixes both ends of the scale, 0 and 1, and a
 * half-busy picture that must fall short; the second decodes each file and converts it before
 * measuring.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tools/core/Rng.h"
#include "tools/image/DetailMeasure.h"
#include "tools/image/ImageIo.h"

namespace jigsaw::tools::test {
namespace {

TEST(DetailMeasureTest, FlatPicturesHaveNoDetailAndBusyOnesAreFullOfIt) {
    Image flat(256, 256);
    flat.Fill(Rgb(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(DetailMeasure::Detail(flat), 0.0f);

    // A gentle gradient over the whole picture still reads as flat block by block.
    Image gradient(256, 256);
    // Red rises by 0.1 over 256 pixels, about 0.0004 a pixel, so it hardly changes within a block.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) gradient.At(x, y) = Rgb(0.3f + 0.1f * static_cast<float>(x) / 256.0f, 0.3f, 0.3f);
    EXPECT_EQ(DetailMeasure::Detail(gradient), 0.0f);

    Image busy(256, 256);
    Rng rng(7);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const float v = rng.Value();
            busy.At(x, y) = Rgb(v, v, v);
        }
    EXPECT_EQ(DetailMeasure::Detail(busy), 1.0f);
    EXPECT_TRUE(DetailMeasure::IsDetailedEnough(DetailMeasure::Detail(busy)));

    // Noise on the left half only: half the blocks, and not enough.
    Image half = flat;
    // The edge at x = 128 has to fall between blocks, or the share would not be 0.5.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 128; ++x) half.At(x, y) = busy.At(x, y);
    EXPECT_FLOAT_EQ(DetailMeasure::Detail(half), 0.5f);
    EXPECT_FALSE(DetailMeasure::IsDetailedEnough(DetailMeasure::Detail(half)));
}

TEST(DetailMeasureTest, EveryPictureOfTheBundledHostHasDetailEnough) {
    const std::filesystem::path puzzles = std::filesystem::path(JIGSAW_CONTENT_DIR) / "host" / "puzzles";
    int measured = 0;
    for (const auto& entry : std::filesystem::directory_iterator(puzzles)) {
        std::string error;
        const auto picture = ImageIo::ReadRgb(entry.path(), 2048, error);
        ASSERT_TRUE(picture.has_value()) << entry.path() << ": " << error;
        const float detail = DetailMeasure::Detail(Image::FromImage8(*picture));
        EXPECT_TRUE(DetailMeasure::IsDetailedEnough(detail)) << entry.path().filename() << ": " << detail;
        ++measured;
    }
    // Without this count an empty folder would pass, since the loop would check nothing.
    EXPECT_GE(measured, 40);
}

}  // namespace
}  // namespace jigsaw::tools::test
