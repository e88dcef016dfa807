// What the picture step of the loading pipeline found out.
#pragma once

namespace jigsaw {

struct LoadingResult {
    bool textureLoadingResult = false;  // the full-size picture is in memory
    bool textureLoadingAbort = false;   // its download was cancelled (difficulty panel closed)
};

}  // namespace jigsaw
