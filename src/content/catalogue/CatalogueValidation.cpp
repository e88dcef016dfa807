/*
 * Tests a catalogue's host, folders and picture list in turn and returns the reason for the first
 * failure, so a catalogue with several faults reports one.
 */
#include "content/catalogue/CatalogueValidation.h"

#include <string_view>

#include "platform/net/Url.h"

namespace jigsaw {

namespace {

// False for an empty name and for one made of slashes alone: "small/" passes, "//" does not.
bool IsFolderName(std::string_view folder) { return folder.find_first_not_of('/') != std::string_view::npos; }

}  // namespace

std::string CatalogueValidation::Check(const RemotePuzzleTexturesConfig& puzzles) {
    const std::string scheme = Url::Scheme(puzzles.BaseUrl);
    if (scheme != "http" && scheme != "https" && scheme != "file")
        return "the picture host \"" + puzzles.BaseUrl + "\" is no http, https or file URL";
    if (!IsFolderName(puzzles.SmallTexturesDirectory)) return "it names no folder for previews";
    if (!IsFolderName(puzzles.BigTexturesDirectory)) return "it names no folder for pictures";
    // Entries whose id is no plain file name were dropped while reading.
    if (puzzles.Textures.empty()) return "it lists no playable picture";
    return {};
}

}  // namespace jigsaw
