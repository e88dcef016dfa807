// What a drawable emits into: indexed, textured, tinted triangles in render-target pixels
// (origin top-left, y down), with a blend mode and nested clip rectangles. The SDL renderer
// implements it; sprites and UI canvases draw through it.
#pragma once

#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/Rect.h"

namespace jigsaw {

class Texture2D;

enum class BlendMode { Alpha, Additive, Multiply };

// Same layout as SDL_Vertex, so the renderer passes arrays straight through.
struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    Color32 color{255, 255, 255, 255};
    float u = 0.0f;
    float v = 0.0f;
};

class DrawContext {
public:
    virtual ~DrawContext() = default;

    virtual int TargetWidth() const = 0;
    virtual int TargetHeight() const = 0;

    // texture == nullptr draws solid colour. uv (0,0) is the texture's top-left corner.
    virtual void DrawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, BlendMode blend) = 0;
    // Clip rectangle in target pixels (x, y of the top-left corner); nested clips intersect.
    virtual void PushClip(const Rect& targetPixels) = 0;
    virtual void PopClip() = 0;
};

}  // namespace jigsaw
