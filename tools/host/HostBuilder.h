// `jigsaw-content host DIR OUT`: turns a folder of the user's own JPEG and PNG pictures into a
// picture host the game can use: square full-size pictures (centre-cropped, at most 2048 pixels),
// square previews, the catalogue and a remote configuration that points the game at it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace jigsaw::tools {

class HostBuilder {
public:
    struct Options {
        std::filesystem::path source, out;
        int maxSize = 2048;
        int previewSize = 512;
        int jobs = 0;
        bool quiet = false;
    };
    struct Result {
        std::vector<std::string> ids;      // pictures written, in catalogue order
        std::vector<std::string> skipped;  // source files that could not be used, with the reason
    };

    // Throws only when the folders themselves are unusable; bad pictures are skipped and listed.
    static Result Run(const Options& options);
};

}  // namespace jigsaw::tools
