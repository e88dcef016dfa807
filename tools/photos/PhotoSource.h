// Reads the photographs of PhotoList from the installed packages: which are there, and each one as a
// square puzzle picture (decoded once, cut to its square, scaled to the picture size).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/PictureSpec.h"
#include "tools/image/Image.h"
#include "tools/photos/PhotoList.h"

namespace jigsaw::tools {

class PhotoSource {
public:
    // A square smaller than this (in the file's own pixels) would be blurred up too far to make a
    // puzzle picture.
    static constexpr int kMinSquareSide = 1500;

    struct Found {
        std::vector<PictureSpec> pictures;  // family Photo, variant = index in PhotoList::All()
        std::vector<std::string> skipped;   // one line for each photo left out, saying why
    };
    // The photos whose files are under `root` and big enough.
    static Found Resolve(const std::filesystem::path& root);
    // The photo as a size x size picture. Throws std::runtime_error when the file does not decode.
    static Image Load(const PhotoSpec& photo, const std::filesystem::path& root, int size);
    // The files generation read (or, for a photo not installed, the nearest folder that exists, so
    // installing its package later counts as a change), for the build's dependency file.
    static std::vector<std::filesystem::path> Inputs(const std::filesystem::path& root);
};

}  // namespace jigsaw::tools
