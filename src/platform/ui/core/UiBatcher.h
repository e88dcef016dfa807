// Turns graphic meshes into DrawContext calls: maps local vertices to target pixels, tints them, and
// merges consecutive meshes that share a texture and blend mode into one call. Buffers are reused.
#pragma once

#include <vector>

#include "platform/core/Matrix4x4.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/core/UiMesh.h"
#include "platform/ui/core/UiScreen.h"

namespace jigsaw {

class RectTransform;

class UiBatcher {
public:
    void Begin(DrawContext& context, const ScreenView& view);
    void Add(const UiMesh& mesh, const Matrix4x4& localToWorld, Color tint, BlendMode blend);
    // Clips to the screen-aligned bounds of a rectangle.
    void PushClip(const RectTransform& rect);
    void PopClip();
    void End();

    // World point to target pixels (y down).
    Vector2 WorldToTarget(Vector3 world) const { return {_ax * world.x + _cx, _by * world.y + _cy}; }
    int DrawCalls() const { return _drawCalls; }

private:
    void Flush();

    DrawContext* _context = nullptr;
    float _ax = 1, _cx = 0, _by = -1, _cy = 0;
    const Texture2D* _texture = nullptr;
    BlendMode _blend = BlendMode::Alpha;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    int _drawCalls = 0;
};

}  // namespace jigsaw
