// Picture files for decoder and download tests: plain JPEGs, four-channel (CMYK / YCCK) JPEGs, and
// files whose header claims another size than they hold.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/files/FileSystem.h"

namespace jigsaw::test {

class TestPictures {
public:
    using Cmyk = std::array<std::uint8_t, 4>;

    // A w x h JPEG of a smooth gradient with the given red.
    static Bytes Jpeg(int width, int height, int shade = 100);
    // A JPEG of Adobe-style CMYK pixels (a channel is 255 minus its ink, as print tools save them),
    // rows top-first. TurboJPEG writes it as YCCK; plainCmyk marks the channels as CMYK instead.
    static Bytes CmykJpeg(const std::vector<Cmyk>& pixels, int width, int height, bool plainCmyk);
    // The JPEG with the size in its frame header replaced: a small file that claims a huge picture.
    static Bytes WithClaimedSize(Bytes jpeg, int width, int height);
};

}  // namespace jigsaw::test
