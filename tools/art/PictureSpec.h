// One picture of the catalogue: its id (the file name on the host), the family that paints it and the
// variant (palette and mood) within that family. Photographs are the family Photo, their variant the
// index of the photo in PhotoList::All().
#pragma once

#include <string>
#include <vector>

namespace jigsaw::tools {

enum class Family { Mountains, NightSky, Fractal, StainedGlass, FlowField, Kaleidoscope, Geometric, Marbling, Cat, Photo };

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
    // Paints `spec` into `image` (square); the output depends only on the spec and the size. Photos
    // are not painted (PhotoSource reads them).
    static void Paint(const PictureSpec& spec, class Image& image);
    // The generated pictures with `photos` mixed in: the cat first, then a photo after every two
    // generated pictures while both last, so any prefix of the list shows photos too.
    static std::vector<PictureSpec> WithPhotos(const std::vector<PictureSpec>& photos);
};

}  // namespace jigsaw::tools
