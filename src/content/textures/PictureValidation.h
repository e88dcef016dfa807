// What a picture must be before it is shown, cached or imported: big enough to cut into pieces and
// not so long and narrow that its board becomes a strip. A picture that fails is neither cached nor
// shown; its download counts as failed.
#pragma once

#include <string>

#include "platform/render/Texture2D.h"

namespace jigsaw {

class PictureValidation {
public:
    // A 1 x 1 picture made a blank board; 256 px is half a menu preview and still 18 px a piece at
    // the finest grid (14 x 14).
    static constexpr int MinSide = 256;
    // The board cuts a picture into near-square cells whatever its shape, so the limit is the board's:
    // a 4:1 panorama (2000 x 500) is still two rows of pieces at the easiest size and fills a phone's
    // width at a quarter of its height; longer strips leave too little to hold on to.
    static constexpr double MaxAspect = 4.0;

    // Empty when the decoded picture is usable; otherwise the reason it is refused.
    static std::string Check(const Texture2D& picture);
    static std::string Check(int width, int height);
};

}  // namespace jigsaw
