// The side area a loose piece was last scattered to.
#pragma once

namespace jigsaw {

enum class DecomposeSides { None = -1, Left = 0, Right = 1, Top = 2, Bottom = 3 };

}  // namespace jigsaw
