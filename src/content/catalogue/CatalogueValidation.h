// Whether a picture catalogue can be played from: it names a picture host the game can reach by URL
// (http, https or file), both of its folders, and at least one picture. A fetched catalogue that
// fails is refused as a whole, so the last good (or the built-in) one stays.
#pragma once

#include <string>

#include "content/catalogue/RemoteTexturesConfigs.h"

namespace jigsaw {

class CatalogueValidation {
public:
    // Empty when usable; otherwise the reason it is not.
    static std::string Check(const RemotePuzzleTexturesConfig& puzzles);
};

}  // namespace jigsaw
