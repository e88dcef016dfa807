/*
 * Turns the entries of PhotoList into square pictures of a requested size. Resolve checks which
 * photos are installed, readable and large enough, and records a reason for each one it leaves
 * out. Load decodes a single photo, cuts its square and scales it, while Inputs lists the paths
 * whose change should trigger a new build. They take the same root and share no state, so they can
 * be called in any order.
 */
#include "tools/photos/PhotoSource.h"

#include <fmt/core.h>

#include <climits>
#include <stdexcept>

#include "tools/image/ImageIo.h"
#include "tools/image/SquareCrop.h"

namespace jigsaw::tools {
namespace {

// Bilinear enlargement, for the few photos whose square is a little under the picture size.
Image Enlarged(const Image& source, int size) {
    // The scale comes from the width alone, so the source must be square. Pixel centres are
    // mapped, not corners: going from 1500 to 2000 the scale is 0.75, and output pixel 0 samples
    // at 0.375.
    Image out(size, size);
    const float scale = static_cast<float>(source.Width()) / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        Rgb* row = out.Row(y);
        for (int x = 0; x < size; ++x)
            row[x] = source.Sample((static_cast<float>(x) + 0.5f) * scale, (static_cast<float>(y) + 0.5f) * scale);
    }
    return out;
}

std::filesystem::path NearestExisting(std::filesystem::path path) {
    // With an error code, exists() reports failure as false instead of throwing, so an unreadable
    // path moves on to its parent. The root check ends the climb, because the parent of / is /
    // again.
    std::error_code error;
    while (!path.empty() && !std::filesystem::exists(path, error) && path != path.root_path()) path = path.parent_path();
    return path;
}

}  // namespace

PhotoSource::Found PhotoSource::Resolve(const std::filesystem::path& root) {
    Found found;
    const auto& all = PhotoList::All();
    for (size_t i = 0; i < all.size(); ++i) {
        const PhotoSpec& photo = all[i];
        const std::filesystem::path file = PhotoList::FileOf(photo, root);
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            found.skipped.push_back(fmt::format("photo {} skipped: {} is missing (install {})", photo.id, file.string(), photo.package));
            continue;
        }
        // The limit below is measured in the file's own pixels, hence INT_MAX here where Load
        // passes the picture size.
        const auto size = ImageIo::DecodedSize(file, INT_MAX);
        if (!size) {
            found.skipped.push_back(fmt::format("photo {} skipped: {} is neither a JPEG nor a PNG", photo.id, file.string()));
            continue;
        }
        const SquareCrop crop = SquareCrop::Of(size->first, size->second, photo.cropOffset);
        if (crop.side < kMinSquareSide) {
            found.skipped.push_back(fmt::format("photo {} skipped: {} x {} leaves a square of {} px, under {}", photo.id,
                                                size->first, size->second, crop.side, kMinSquareSide));
            continue;
        }
        // The variant is the index in the full table, not among the photos found, so a skipped
        // photo does not shift the others.
        found.pictures.push_back({photo.id, Family::Photo, static_cast<int>(i)});
    }
    return found;
}

Image PhotoSource::Load(const PhotoSpec& photo, const std::filesystem::path& root, int size) {
    std::string error;
    // Decoded once, at the smallest scale that still covers the picture size.
    const auto decoded = ImageIo::ReadRgb(PhotoList::FileOf(photo, root), size, error);
    if (!decoded) throw std::runtime_error(fmt::format("photo {} does not decode: {}", photo.id, error));
    // Computed again from the decoded dimensions, which can be smaller than those Resolve
    // measured.
    const SquareCrop crop = SquareCrop::Of(decoded->width, decoded->height, photo.cropOffset);
    const Image square = Image::FromImage8(crop.Cut(*decoded));
    if (crop.side == size) return square;
    return crop.side > size ? square.Resized(size, size) : Enlarged(square, size);
}

// Covers skipped photos too. Paths can repeat, since photos of one package share licence files and
// missing ones may climb to the same folder.
std::vector<std::filesystem::path> PhotoSource::Inputs(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> inputs;
    for (const PhotoSpec& photo : PhotoList::All()) {
        inputs.push_back(NearestExisting(PhotoList::FileOf(photo, root)));
        for (const auto& licence : PhotoList::LicenceFiles(photo.package))
            inputs.push_back(NearestExisting(root / std::filesystem::path(licence.path).relative_path()));
    }
    return inputs;
}

}  // namespace jigsaw::tools
