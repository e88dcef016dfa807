/*
 * Gathers triangles that share a texture and a blend mode into one vertex and one index buffer and
 * sends them with a single SDL_RenderGeometry call. The constructor finds out once whether the
 * renderer takes the premultiplied blend modes; Add converts vertex colours and Flush picks the
 * blend mode by that same answer. Add flushes by itself when the texture or blend changes, but the
 * caller has to flush before changing other state the pending triangles depend on, such as the
 * clip.
 */
#include "platform/render/GeometryBatch.h"

#include <SDL.h>

#include <cstdint>

#include "platform/core/Log.h"

namespace jigsaw {

namespace {
SDL_BlendMode ToSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
        case BlendMode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

// The same three blends for colours already multiplied by their alpha.
SDL_BlendMode ToSdlPremultiplied(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                              SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
        case BlendMode::Multiply:
            // Gives dst * src + dst * (1 - a): a source with alpha 0 also has colour 0 here and
            // leaves the target colour as it was.
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDOPERATION_ADD);
        case BlendMode::Alpha: break;
    }
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Rounding leaves coordinates a hair past 0 or 1, which SDL would refuse; further out they stay.
float SnapToUnit(float t) {
    if (t < 0.0f && t >= -GeometryBatch::UnitSlack) return 0.0f;
    if (t > 1.0f && t <= 1.0f + GeometryBatch::UnitSlack) return 1.0f;
    return t;
}

std::uint8_t Premultiply(std::uint8_t c, std::uint8_t a) {
    // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100, and alpha
    // 255 leaves c unchanged.
    return static_cast<std::uint8_t>((static_cast<unsigned>(c) * a + 127u) / 255u);
}
}  // namespace

GeometryBatch::GeometryBatch(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software) return;  // SDL's software renderer knows only its fixed blend modes
    _premultiplied = true;
    // Each mode is tried on the renderer's draw state; a single refusal leaves the batch on
    // straight alpha for all three.
    for (BlendMode b : {BlendMode::Alpha, BlendMode::Additive, BlendMode::Multiply}) {
        _premultiplied = _premultiplied && SDL_SetRenderDrawBlendMode(renderer, ToSdlPremultiplied(b)) == 0;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

void GeometryBatch::Add(SDL_Texture* texture, BlendMode blend, const UvWindow& window, const Vertex* vertices,
                        int vertexCount, const int* indices, int indexCount) {
    if (vertexCount <= 0) return;
    // Flush reads _texture and _blend, so it has to run before they are overwritten below.
    if (!IsEmpty() && (texture != _texture || blend != _blend)) Flush();
    _texture = texture;
    _blend = blend;
    // Indices arrive relative to their own call and are shifted by base: with 4 vertices pending,
    // index 2 becomes 6.
    const int base = static_cast<int>(_vertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        Vertex v = vertices[i];
        v.u = window.u0 + SnapToUnit(v.u) * window.du;
        v.v = window.v0 + SnapToUnit(v.v) * window.dv;
        if (_premultiplied) {
            v.color = {Premultiply(v.color.r, v.color.a), Premultiply(v.color.g, v.color.a),
                       Premultiply(v.color.b, v.color.a), v.color.a};
        }
        _vertices.push_back(v);
    }
    if (indices == nullptr) {
        for (int i = 0; i < vertexCount; ++i) _indices.push_back(base + i);
        return;
    }
    for (int i = 0; i < indexCount; ++i) {
        const int index = indices[i];
        // An index outside the call's vertices would reach another draw's; SDL rejects it too.
        if (index < 0 || index >= vertexCount) {
            Log::Error("Drawing failed: index {} of {} vertices", index, vertexCount);
            // Takes back this call's vertices and the i indices it has added so far; earlier draws
            // stay pending untouched.
            _vertices.resize(static_cast<size_t>(base));
            _indices.resize(_indices.size() - static_cast<size_t>(i));
            return;
        }
        _indices.push_back(base + index);
    }
}

void GeometryBatch::Flush() {
    if (IsEmpty()) {
        // A draw with vertices but no indices leaves vertices behind that nothing refers to.
        _vertices.clear();
        return;
    }
    const SDL_BlendMode mode = _premultiplied ? ToSdlPremultiplied(_blend) : ToSdl(_blend);
    if (_texture != nullptr) {
        // SDL takes the blend mode from the texture for textured geometry and from the renderer
        // for untextured geometry.
        SDL_SetTextureBlendMode(_texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, mode);
    }
    if (SDL_RenderGeometry(_renderer, _texture, reinterpret_cast<const SDL_Vertex*>(_vertices.data()),
                           static_cast<int>(_vertices.size()), _indices.data(), static_cast<int>(_indices.size())) != 0) {
        Log::Error("Drawing failed: {}", SDL_GetError());
    }
    ++_calls;
    // Cleared after a failure too, so a refused batch is not sent again with the next one.
    _vertices.clear();
    _indices.clear();
}

}  // namespace jigsaw
