// Where the board's origin lies relative to the assembled picture.
#pragma once

namespace jigsaw {

enum class PuzzleAnchor { TopLeft = 0, Center = 1 };

}  // namespace jigsaw
