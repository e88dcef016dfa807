// Knob templates for cutting pieces: white RGBA images whose alpha is one knob pointing up, the
// bottom row lying on the piece edge and the knob centred along it. Index 0 is the classic knob
// (80 wide, so the default cell size of 200 lies inside [2w, 4w]); index 1 is 200 wide and meant
// to be the whole side (the cell size then equals its width); index 2 is a square-headed knob.
// Also the win shine mask: a soft diagonal band the shine sweeps across the finished picture.
#pragma once

#include <string>
#include <vector>

#include "tools/image/Image.h"

namespace jigsaw::tools {

class KnobTemplates {
public:
    struct Template {
        std::string fileName;
        Image8 image;  // RGBA, white, alpha = knob
    };

    static std::vector<Template> All();
    static Image8 WinShineMask(int size);
};

}  // namespace jigsaw::tools
