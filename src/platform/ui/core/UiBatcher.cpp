/*
 * Gathers meshes into one pending batch of triangles in target pixels and submits it when the
 * texture, blend mode or clip changes, or at the end. Begin must come first, since it sets the
 * context and the coordinate map that Add and PushClip use. End submits what is left and drops the
 * context.
 */
#include "platform/ui/core/UiBatcher.h"

#include <algorithm>

#include "platform/scene/RectTransform.h"

namespace jigsaw {

void UiBatcher::Begin(DrawContext& context, const ScreenView& view) {
    _context = &context;
    _drawCalls = 0;
    _vertices.clear();
    _indices.clear();
    _texture = nullptr;
    // world -> screen pixels (y up) -> target pixels (y down), folded into one affine map per axis.
    const float k = view.WorldUnitsPerPixel();
    const float sx = view.size.x > 0 ? static_cast<float>(context.TargetWidth()) / view.size.x : 1.0f;
    const float sy = view.size.y > 0 ? static_cast<float>(context.TargetHeight()) / view.size.y : 1.0f;
    // For a 1080 x 1920 view on a target of that size, with the camera at x = y = 0, world (0, 0)
    // lands on (540, 960). The negative _by turns y downwards.
    _ax = sx / k;
    _cx = (view.size.x * 0.5f - view.cameraPosition.x / k) * sx;
    _by = -sy / k;
    _cy = static_cast<float>(context.TargetHeight()) - (view.size.y * 0.5f - view.cameraPosition.y / k) * sy;
}

void UiBatcher::Add(const UiMesh& mesh, const Matrix4x4& m, Color tint, BlendMode blend) {
    if (mesh.indices.empty()) return;
    // local -> target: the 2D part of the world matrix composed with the world -> target map.
    const float a = _ax * m.m[0][0], b = _ax * m.m[0][1], c = _ax * m.m[0][3] + _cx;
    const float d = _by * m.m[1][0], e = _by * m.m[1][1], f = _by * m.m[1][3] + _cy;
    for (const UiMeshSection& s : mesh.sections) {
        if (s.indexCount == 0) continue;
        if (s.texture != _texture || blend != _blend) {
            // The pending triangles belong to the old texture and blend mode, so they must go out
            // before either is replaced.
            Flush();
            _texture = s.texture;
            _blend = blend;
        }
        // Copy the vertices this section uses: sections of one mesh share the vertex array.
        int lo = mesh.indices[static_cast<size_t>(s.firstIndex)], hi = lo;
        for (int i = s.firstIndex; i < s.firstIndex + s.indexCount; ++i) {
            lo = std::min(lo, mesh.indices[static_cast<size_t>(i)]);
            hi = std::max(hi, mesh.indices[static_cast<size_t>(i)]);
        }
        // Shifts mesh indices to their place in the batch: a section using vertices 4 to 7 with 10
        // vertices pending gets base 6, so index 4 becomes 10.
        const int base = static_cast<int>(_vertices.size()) - lo;
        for (int i = lo; i <= hi; ++i) {
            const Vertex& v = mesh.vertices[static_cast<size_t>(i)];
            const Color vc = v.color.ToColor() * tint;
            _vertices.push_back({a * v.x + b * v.y + c, d * v.x + e * v.y + f, Color32::From(vc), v.u, v.v});
        }
        for (int i = s.firstIndex; i < s.firstIndex + s.indexCount; ++i) {
            _indices.push_back(mesh.indices[static_cast<size_t>(i)] + base);
        }
    }
}

void UiBatcher::PushClip(const RectTransform& rect) {
    // Triangles added so far must be drawn under the previous clip.
    Flush();
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Bounds are taken over all four corners because y flips and the rectangle may be rotated.
    Vector2 lo = WorldToTarget(corners[0]), hi = lo;
    for (const Vector3& w : corners) {
        const Vector2 p = WorldToTarget(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    _context->PushClip(Rect::MinMax(lo.x, lo.y, hi.x, hi.y));
}

void UiBatcher::PopClip() {
    Flush();
    _context->PopClip();
}

void UiBatcher::Flush() {
    // An empty batch submits nothing and is not counted as a draw call.
    if (_indices.empty()) return;
    _context->DrawTriangles(_texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                            static_cast<int>(_indices.size()), _blend);
    ++_drawCalls;
    _vertices.clear();
    _indices.clear();
}

void UiBatcher::End() {
    Flush();
    _context = nullptr;
}

}  // namespace jigsaw
