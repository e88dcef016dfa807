/*
 * Exercises picture encoding and decoding on synthetic gradients, so that orientation, scaling and
 * colour errors show up as wrong pixel values. MakePicture draws a texture, the Jpeg and Png
 * helpers turn it into bytes, and the tests decode those bytes, or damaged copies of them, and
 * compare size, pixels or error text. The codec reports failure through its result and an error
 * string. The last test runs the same work through the asynchronous decoder, whose callbacks
 * arrive while the test pumps the main thread.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/image/ImageCodec.h"
#include "platform/image/ImageDecoder.h"
#include "support/PumpUntil.h"
#include "support/TestPictures.h"

namespace jigsaw {
namespace {

using test::TestPictures;

// Red at the bottom row, blue at the top row, a horizontal green ramp, half-transparent right edge.
const Texture2D& MakePicture(int w, int h) {
    // The vector owns each texture through a shared pointer, so when it grows only the pointers
    // move and references returned earlier stay valid.
    static std::vector<TexturePtr> made;  // kept alive for the test run
    Texture2D& t = *made.emplace_back(std::make_shared<Texture2D>(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer ramp from 0 to 255 across the width: for w = 64, x = 5 gives 5 * 255 / 63 =
            // 20. The max keeps a one-pixel side from dividing by zero.
            const auto ramp = static_cast<std::uint8_t>(x * 255 / std::max(1, w - 1));
            const auto up = static_cast<std::uint8_t>(y * 255 / std::max(1, h - 1));
            t.SetPixel(x, y, Color32{static_cast<std::uint8_t>(255 - up), ramp, up, x == w - 1 ? std::uint8_t{128} : std::uint8_t{255}});
        }
    return t;
}

Bytes Jpeg(const Texture2D& t, int quality = ImageCodec::DefaultJpegQuality) {
    Bytes out;
    std::string error;
    EXPECT_TRUE(ImageCodec::EncodeJpeg(t, out, error, quality)) << error;
    return out;
}

Bytes Png(const Texture2D& t) {
    Bytes out;
    std::string error;
    EXPECT_TRUE(ImageCodec::EncodePng(t, out, error)) << error;
    return out;
}

int MaxChannelDifference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST(ImageCodecTest, JpegRoundTripKeepsRowsBottomFirst) {
    const Texture2D& source = MakePicture(64, 48);
    const ImageResult r = ImageCodec::Decode(Jpeg(source), 4096);
    ASSERT_TRUE(r.IsOk()) << r.error;
    ASSERT_EQ(r.texture->Width(), 64);
    ASSERT_EQ(r.texture->Height(), 48);
    // JPEG is lossy, so colours are compared within a tolerance, at points in the bottom, top and
    // middle rows.
    for (const auto& [x, y] : {std::pair{5, 0}, {30, 47}, {60, 24}}) {
        EXPECT_LE(MaxChannelDifference(r.texture->GetPixel(x, y), source.GetPixel(x, y)), 24) << x << "," << y;
        EXPECT_EQ(r.texture->GetPixel(x, y).a, 255);  // JPEG has no alpha
    }
    EXPECT_GT(r.texture->GetPixel(10, 0).r, 200);  // the red row is still at the bottom
    EXPECT_GT(r.texture->GetPixel(10, 47).b, 200);
    EXPECT_EQ(Jpeg(source), Jpeg(source, 75));     // quality 75 unless asked otherwise
    EXPECT_LT(Jpeg(source, 40).size(), Jpeg(source, 95).size());
}

TEST(ImageCodecTest, PngRoundTripIsExactWithAlpha) {
    const Texture2D& source = MakePicture(33, 17);
    const ImageResult r = ImageCodec::Decode(Png(source), 4096);
    ASSERT_TRUE(r.IsOk()) << r.error;
    ASSERT_EQ(r.texture->Width(), 33);
    ASSERT_EQ(r.texture->Height(), 17);
    // PNG is lossless, so the whole pixel arrays must match, including the alpha of 128 in the
    // last column.
    EXPECT_EQ(r.texture->PixelVector(), source.PixelVector());
}

// The longer side is brought down to maxSize and the other follows in proportion: 200 x 100 with a
// limit of 150 becomes 150 x 75, and 30 x 90 with 45 becomes 15 x 45. A picture already at the
// limit keeps its size.
TEST(ImageCodecTest, LargePicturesAreScaledDownToTheMaximum) {
    struct Case {
        const char* name;
        Bytes bytes;
        int maxSize;
        int width;
        int height;
    };
    const Case cases[] = {
        {"jpeg by a decoder factor", Jpeg(MakePicture(256, 128)), 64, 64, 32},
        {"jpeg between factors", Jpeg(MakePicture(200, 100)), 150, 150, 75},
        {"png", Png(MakePicture(100, 50)), 64, 64, 32},
        {"tall png", Png(MakePicture(30, 90)), 45, 15, 45},
        {"small enough", Png(MakePicture(40, 40)), 40, 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageResult r = ImageCodec::Decode(c.bytes, c.maxSize);
        ASSERT_TRUE(r.IsOk()) << r.error;
        EXPECT_EQ(r.texture->Width(), c.width);
        EXPECT_EQ(r.texture->Height(), c.height);
        EXPECT_GT(r.texture->GetPixel(c.width / 2, 0).r, 180);  // still red at the bottom
    }
}

TEST(ImageCodecTest, BrokenDataFailsClearly) {
    const Bytes jpeg = Jpeg(MakePicture(64, 64), 90);
    const Bytes png = Png(MakePicture(64, 64));
    Bytes hugePng = png;
    // A PNG starts with an 8-byte signature, then the 4-byte length and 4-byte type of the IHDR
    // chunk, so byte 16 is the top byte of the big-endian width. The chunk's checksum is left as
    // it was, yet the expected error is about the size.
    hugePng[16] = 0x7F;  // claims a width of about two billion
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    // The last two cases each break a single limit: 16385 x 16 is few pixels but one side is a
    // pixel too long, while 16384 x 1025 has an allowed width and one row more than the 16384 x
    // 1024 that the header test accepts.
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"text", Bytes{'<', 'h', 't', 'm', 'l', '>'}, "unknown picture format"},
        {"truncated jpeg", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), "broken JPEG"},
        {"jpeg header only", Bytes(jpeg.begin(), jpeg.begin() + 4), "broken JPEG"},
        {"truncated png", Bytes(png.begin(), png.begin() + png.size() / 2), "broken PNG"},
        {"huge png", hugePng, "too large"},
        // A few hundred bytes that claim gigabytes: refused on the header, not by running out of data.
        {"huge jpeg header", TestPictures::WithClaimedSize(jpeg, 40000, 40000), "too large"},
        {"jpeg one side too long", TestPictures::WithClaimedSize(jpeg, 16385, 16), "too large"},
        {"jpeg too many pixels", TestPictures::WithClaimedSize(jpeg, 16384, 1025), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageResult r = ImageCodec::Decode(c.bytes, 4096);
        EXPECT_FALSE(r.IsOk());
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

TEST(ImageCodecTest, HeaderGivesTheClaimedSizeWithinTheCaps) {
    const Bytes jpeg = Jpeg(MakePicture(64, 32));
    struct Case {
        const char* name;
        Bytes bytes;
        bool ok;
        ImageFormat format;
        int width;
        int height;
    };
    // The oversized JPEG fails but still reports its format and claimed 40000 x 40000, whereas
    // unrecognised bytes leave Unknown and 0 x 0.
    const Case cases[] = {
        {"jpeg", jpeg, true, ImageFormat::Jpeg, 64, 32},
        {"png", Png(MakePicture(5, 7)), true, ImageFormat::Png, 5, 7},
        {"largest allowed", TestPictures::WithClaimedSize(jpeg, 16384, 1024), true, ImageFormat::Jpeg, 16384, 1024},
        {"too large", TestPictures::WithClaimedSize(jpeg, 40000, 40000), false, ImageFormat::Jpeg, 40000, 40000},
        {"not a picture", Bytes{'G', 'I', 'F', '8'}, false, ImageFormat::Unknown, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageHeader header;
        std::string error;
        EXPECT_EQ(ImageCodec::ReadHeader(c.bytes, header, error), c.ok) << error;
        EXPECT_EQ(header.format, c.format);
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
    }
}

TEST(ImageCodecTest, FourChannelJpegsDecodeToTheirColours) {
    // Stored Adobe-style: a channel is 255 minus its ink, so (r, g, b, 255) is that colour with no black.
    const int w = 16, h = 16;
    std::vector<TestPictures::Cmyk> pixels(w * h, {200, 40, 90, 255});
    for (int x = 0; x < w; ++x) pixels[x] = {200, 100, 50, 128};  // the top row: half black
    for (bool plainCmyk : {false, true}) {
        SCOPED_TRACE(plainCmyk ? "CMYK" : "YCCK");
        const ImageResult r = ImageCodec::Decode(TestPictures::CmykJpeg(pixels, w, h, plainCmyk), 4096);
        ASSERT_TRUE(r.IsOk()) << r.error;
        EXPECT_EQ(r.texture->Width(), w);
        if (plainCmyk) continue;  // its channels are the YCCK ones read as CMYK: it decodes, colours aside
        EXPECT_LE(MaxChannelDifference(r.texture->GetPixel(8, 0), Color32{200, 40, 90, 255}), 6);
        // Rows are stored top first but the texture counts from the bottom, so the half-black
        // first row is read at h - 1. Its black of 128 scales each colour by about one half: 200 *
        // 128 / 255 = 100, 100 gives 50 and 50 gives 25.
        EXPECT_LE(MaxChannelDifference(r.texture->GetPixel(8, h - 1), Color32{100, 50, 25, 255}), 6);
        EXPECT_EQ(r.texture->GetPixel(8, 0).a, 255);
    }
}

TEST(ImageDecoderTest, ResultsArriveOnTheMainThreadPump) {
    std::optional<ImageResult> decoded;
    std::optional<std::string> broken;
    ImageDecoder::DecodeAsync(Jpeg(MakePicture(64, 32)), [&](ImageResult& r) { decoded = r; }, 16);
    ImageDecoder::DecodeAsync(Bytes{1, 2, 3}, [&](ImageResult& r) { broken = r.error; });
    // Waiting until the decoder is idle first makes the next check meaningful: the decoding is
    // done, yet no result is delivered until the main thread is pumped.
    ImageDecoder::WaitIdle();
    EXPECT_FALSE(decoded.has_value());
    ASSERT_TRUE(test::PumpUntil([&] { return decoded && broken; }));
    ASSERT_TRUE(decoded->IsOk());
    EXPECT_EQ(decoded->texture->Width(), 16);
    EXPECT_FALSE(broken->empty());

    std::optional<Bytes> encoded;
    ImageDecoder::EncodeJpegAsync(decoded->texture, [&](Bytes& b, const std::string&) { encoded = b; });
    ASSERT_TRUE(test::PumpUntil([&] { return encoded.has_value(); }));
    EXPECT_TRUE(ImageCodec::Decode(*encoded, 4096).IsOk());
}

}  // namespace
}  // namespace jigsaw
