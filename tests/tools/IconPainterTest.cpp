#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

#include "ContentToolFixture.h"
#include "tools/icon/IconPainter.h"
#include "tools/image/ImageIo.h"

namespace jigsaw::tools::test {
namespace {

// Alpha at a point of the unit square (x right, y down).
int AlphaAt(const Image8& image, float x, float y) {
    const int px = std::min(image.width - 1, static_cast<int>(x * image.width));
    const int py = std::min(image.height - 1, static_cast<int>(y * image.height));
    return image.Row(py)[px * 4 + 3];
}

TEST(IconPainterTest, EverySizeShowsTheWholePieceOnATransparentGround) {
    for (const int size : IconPainter::Sizes()) {
        SCOPED_TRACE(size);
        const Image8 icon = IconPainter::Paint(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.channels, 4);
        // Clear corners and border, so the launcher's background shows around the piece.
        for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {0.99f, 0.0f}, {0.0f, 0.99f}, {0.99f, 0.99f}}) EXPECT_EQ(AlphaAt(icon, x, y), 0);
        // Solid body and knobs (top and right); the sockets (left and bottom) cut through to the ground.
        EXPECT_EQ(AlphaAt(icon, 0.41f, 0.59f), 255);
        EXPECT_EQ(AlphaAt(icon, 0.41f, 0.22f), 255) << "top knob";
        EXPECT_EQ(AlphaAt(icon, 0.78f, 0.59f), 255) << "right knob";
        EXPECT_LT(AlphaAt(icon, 0.16f, 0.59f), 128) << "left socket";
        EXPECT_LT(AlphaAt(icon, 0.41f, 0.84f), 128) << "bottom socket";
        // Anti-aliased outline: partial coverage somewhere.
        int partial = 0;
        for (size_t i = 3; i < icon.pixels.size(); i += 4) partial += icon.pixels[i] > 0 && icon.pixels[i] < 255;
        EXPECT_GT(partial, size / 4);
    }
}

TEST(IconPainterTest, ContentToolWritesTheHicolorTree) {
    TempFolder folder;
    const auto out = folder.Path() / "icons";
    ASSERT_EQ(RunContentTool("icon " + Quote(out) + " --name org.test.Icon", folder.Path() / "errors.txt"), 0)
        << ReadFile(folder.Path() / "errors.txt");
    for (const int size : IconPainter::Sizes()) {
        const auto file = out / "hicolor" / fmt::format("{0}x{0}", size) / "apps" / "org.test.Icon.png";
        std::string error;
        const auto png = ImageIo::ReadPngRgba(file, error);
        ASSERT_TRUE(png) << file << ": " << error;
        EXPECT_EQ(png->width, size);
        EXPECT_EQ(png->height, size);
        EXPECT_EQ(png->pixels, IconPainter::Paint(size).pixels) << file;
    }
    const std::string svg = ReadFile(out / "hicolor" / "scalable" / "apps" / "org.test.Icon.svg");
    EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos) << svg;
    // The outline: four corners and two knobs and two sockets, as arcs, closed.
    size_t arcs = 0;
    for (size_t at = svg.find(" A"); at != std::string::npos; at = svg.find(" A", at + 1)) ++arcs;
    EXPECT_EQ(arcs, 2u * 8u) << svg;  // the shadow and the piece
    EXPECT_NE(svg.find(" Z\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
}  // namespace jigsaw::tools::test
