// `jigsaw-content host DIR OUT`: turns a folder of the user's own JPEG and PNG pictures into a
// picture host the game can use: full-size pictures kept whole up to 4:1 (a longer strip keeps its
// middle 4:1), at most 2048 pixels a side, previews of the same shape, the catalogue (ids keep the
// letters of the file names, titles are the names as written) and a remote configuration that
// points the game at it. Pictures
// are streamed: each worker holds one picture at a time, within a shared memory budget, and nothing
// is kept once it is written (previews and the cover are read back from what was written), so
// memory does not grow with the folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/host/SkipReport.h"

namespace jigsaw::tools {

class HostBuilder {
public:
    struct Options {
        std::filesystem::path source, out;
        int maxSize = 2048;
        int previewSize = 512;
        int minSide = 256;  // smaller pictures make no puzzle and are skipped
        int jobs = 0;
        // What the workers' pictures may take at once; one larger picture still runs, alone.
        std::size_t memoryBudget = std::size_t{400} << 20;
        bool quiet = false;
    };
    struct Result {
        std::vector<std::string> ids;      // pictures written, in catalogue order
        std::vector<std::string> titles;   // their titles, in the same order
        std::vector<Skip> skipped;         // source pictures that could not be used, in folder order
        int otherFiles = 0;                // files left out for their extension
    };

    // Throws only when the folders themselves are unusable; bad pictures are skipped and listed.
    static Result Run(const Options& options);
};

}  // namespace jigsaw::tools
