/*
 * Builds JPEG data in memory for decoder tests: one helper encodes a gradient through ImageCodec,
 * another uses TurboJPEG directly for four channels, and two patch marker bytes in place, which
 * leaves the compressed picture data untouched.
 */
#include "support/TestPictures.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstring>
#include <string>

#include "platform/image/ImageCodec.h"

namespace jigsaw::test {

Bytes TestPictures::Jpeg(int width, int height, int shade) {
    Texture2D texture(width, height);
    // Red is constant, while green grows with x and blue with y. For width 4 green is 0, 63, 127
    // and 191, so it stays below 255.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture.SetPixel(x, y, Color32{static_cast<std::uint8_t>(shade), static_cast<std::uint8_t>(x * 255 / width),
                                           static_cast<std::uint8_t>(y * 255 / height), 255});
    Bytes bytes;
    std::string error;
    EXPECT_TRUE(ImageCodec::EncodeJpeg(texture, bytes, error)) << error;
    return bytes;
}

Bytes TestPictures::CmykJpeg(const std::vector<Cmyk>& pixels, int width, int height, bool plainCmyk) {
    tjhandle tj = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // Needs a non-empty vector with width * height pixels; pitch 0 means tightly packed rows. Full
    // chroma resolution and quality 95 keep the decoded colours close to the input.
    EXPECT_EQ(tjCompress2(tj, pixels.front().data(), width, 0, height, TJPF_CMYK, &jpeg, &size, TJSAMP_444, 95, 0), 0)
        << tjGetErrorStr2(tj);
    Bytes out(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(tj);
    // The marker is FF EE, two length bytes, "Adobe" from offset 4, then seven bytes of version
    // and flags, which puts the transform at offset 15.
    if (plainCmyk) {
        // The Adobe marker's last byte names the channel transform: 2 is YCCK, 0 none (CMYK).
        for (size_t i = 0; i + 15 < out.size(); ++i)
            if (out[i] == 0xFF && out[i + 1] == 0xEE && std::memcmp(&out[i + 4], "Adobe", 5) == 0) out[i + 15] = 0;
    }
    return out;
}

Bytes TestPictures::WithClaimedSize(Bytes jpeg, int width, int height) {
    // Looks for the first baseline (C0) or progressive (C2) frame header, whose length and
    // precision fill offsets 2 to 4. Height and width follow with the high byte first, so 10000
    // becomes 27 10 in hex; values above 65535 do not fit.
    for (size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

}  // namespace jigsaw::test
