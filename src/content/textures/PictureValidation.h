// What a downloaded picture must be before it is shown or cached: big enough to cut into pieces and
// close enough to square that the board's square grid does not stretch its pieces out of shape. A
// picture that fails is neither cached nor shown; its download counts as failed.
#pragma once

#include <string>

#include "platform/render/Texture2D.h"

namespace jigsaw {

class PictureValidation {
public:
    // A 1 x 1 picture made a blank board; 256 px is half a menu preview and still 18 px a piece at
    // the finest grid (14 x 14).
    static constexpr int MinSide = 256;
    // The board cuts every picture into n x n cells, so a cell has the picture's aspect and the knob
    // template is stretched by it, and the tray sizes a piece by its width: at 4:3 a tall piece's
    // knobs just reach the edge of the tray's strip, at 3:2 they stick out and the knobs look pulled.
    static constexpr double MaxAspect = 4.0 / 3.0;

    // Empty when the decoded picture is usable; otherwise the reason it is refused.
    static std::string Check(const Texture2D& picture);
    static std::string Check(int width, int height);
};

}  // namespace jigsaw
