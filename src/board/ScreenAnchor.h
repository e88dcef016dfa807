// Where the board camera fits the puzzle on the screen; None leaves the camera alone.
#pragma once

namespace jigsaw {

enum class ScreenAnchor { None = 0, TopLeft = 1, Center = 2, CenterBottom = 3, BottomLeft = 4 };

}  // namespace jigsaw
