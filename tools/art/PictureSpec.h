// One generated picture: its id (the file name on the host), the family that paints it and the
// variant (palette and mood) within that family.
#pragma once

#include <string>
#include <vector>

namespace jigsaw::tools {

enum class Family { Mountains, NightSky, Fractal, StainedGlass, FlowField, Kaleidoscope, Geometric, Marbling, Cat };

struct PictureSpec {
    std::string id;
    Family family;
    int variant;
};

class PictureList {
public:
    // Every picture of the bundled catalogue, the tutorial cat first.
    static const std::vector<PictureSpec>& All();
    static const char* FamilyName(Family family);
    // Paints `spec` into `image` (square); the output depends only on the spec and the size.
    static void Paint(const PictureSpec& spec, class Image& image);
};

}  // namespace jigsaw::tools
