// The game's application icon: one jigsaw piece (knobs on the top and right, sockets on the left and
// bottom) with a soft drop shadow, as PNGs at the usual launcher sizes and as an SVG of the same shape.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/image/Image.h"

namespace jigsaw::tools {

class IconPainter {
public:
    // The sizes desktops look up under hicolor/<N>x<N>/apps.
    static const std::vector<int>& Sizes();
    // The icon at `size` x `size` pixels, RGBA with straight alpha, transparent around the piece.
    static Image8 Paint(int size);
    // The same piece as a scalable SVG document.
    static std::string Svg();
    // Writes OUT/hicolor/<N>x<N>/apps/NAME.png for every size and OUT/hicolor/scalable/apps/NAME.svg.
    static void WriteTheme(const std::filesystem::path& out, const std::string& name);
};

}  // namespace jigsaw::tools
