// What the game binary's bundled host holds, for tests that run the binary.
#pragma once

#include <string>

namespace jigsaw::test {

// The first picture of the bundled catalogue ("" when the catalogue cannot be read).
std::string BundledPictureId();

}  // namespace jigsaw::test
