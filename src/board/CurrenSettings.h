// One row of the board camera's settings table: how fast and how far the camera may zoom and pan
// for boards of one size.
#pragma once

#include "platform/core/Vector2.h"

namespace jigsaw {

struct CurrenSettings {
    // The number of pieces (pieces per side squared) this row applies to.
    int difficult = 16;
    float zoomSpeed = 1.0f;
    // x: how far the camera may zoom out beyond the start size, y: how far in (orthographic-size offsets).
    Vector2 zoomLimit{3.0f, -3.0f};
    // Half-extents of the allowed camera offset from its start position: at start, smallest, largest.
    Vector2 defaltPanLimit{10.0f, 8.0f};
    Vector2 mixPanLimit{10.0f, 8.0f};
    Vector2 maxPanLimit{10.0f, 8.0f};
};

}  // namespace jigsaw
