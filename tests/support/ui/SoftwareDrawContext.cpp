/*
 * Renders triangles with SDL's software renderer into a surface in memory. DrawTriangles gets its
 * SDL texture from a cache keyed by texture id, which Upload refreshes when the version changes.
 * Open clips form a stack whose top is already the intersection of them all, and ApplyClip hands
 * that top to SDL after each push or pop. SDL queues its drawing, so the readers flush before they
 * touch the surface.
 */
#include "support/ui/SoftwareDrawContext.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/render/RenderSource.h"
#include "platform/render/Texture2D.h"

namespace jigsaw::test {

SoftwareDrawContext::SoftwareDrawContext(int width, int height) : _width(width), _height(height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface != nullptr) _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (_renderer != nullptr) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SoftwareDrawContext::~SoftwareDrawContext() {
    // The order matters: destroying a renderer also frees its textures, so they go first, and the
    // surface goes last because the renderer draws into it.
    for (auto& [id, t] : _textures) SDL_DestroyTexture(t.texture);
    if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
    if (_surface != nullptr) SDL_FreeSurface(_surface);
}

void SoftwareDrawContext::DrawRegistered() {
    Clear({0, 0, 0, 255});
    std::vector<RenderSource*> sources;
    RenderRegistry::CollectSorted(sources);
    for (RenderSource* s : sources) s->Draw(*this);
}

void SoftwareDrawContext::Clear(Color32 c) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer);
    // Puts back the clip lifted above, so Clear can be called while clips are open.
    ApplyClip();
}

SDL_Texture* SoftwareDrawContext::Upload(const Texture2D& texture) {
    auto it = _textures.find(texture.Id());
    if (it != _textures.end() && it->second.version == texture.Version()) return it->second.texture;
    if (it == _textures.end()) {
        SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, texture.Width(),
                                           texture.Height());
        // A failed creation is not cached: this draw goes out untextured and the next one tries
        // again.
        if (t == nullptr) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        it = _textures.emplace(texture.Id(), Uploaded{t, 0}).first;
    }
    // Texture2D rows are bottom-first; SDL wants the top row first.
    const size_t rowBytes = static_cast<size_t>(texture.Width()) * 4;
    _flipped.resize(rowBytes * static_cast<size_t>(texture.Height()));
    const auto* src = reinterpret_cast<const std::uint8_t*>(texture.Pixels());
    for (int y = 0; y < texture.Height(); ++y) {
        // In a picture of height 4, row 0 of the copy comes from source row 3.
        std::memcpy(&_flipped[static_cast<size_t>(y) * rowBytes],
                    src + static_cast<size_t>(texture.Height() - 1 - y) * rowBytes, rowBytes);
    }
    SDL_UpdateTexture(it->second.texture, nullptr, _flipped.data(), static_cast<int>(rowBytes));
    it->second.version = texture.Version();
    return it->second.texture;
}

void SoftwareDrawContext::DrawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount,
                                        const int* indices, int indexCount, BlendMode blend) {
    // The cast below reads Vertex as SDL_Vertex. Only the size is checked here, so the order and
    // types of the fields must be kept equal by hand.
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex mirrors SDL_Vertex");
    SDL_Texture* t = texture != nullptr ? Upload(*texture) : nullptr;
    const SDL_BlendMode mode = blend == BlendMode::Additive   ? SDL_BLENDMODE_ADD
                               : blend == BlendMode::Multiply ? SDL_BLENDMODE_MUL
                                                              : SDL_BLENDMODE_BLEND;
    // SDL takes the blend mode from the texture for textured geometry and from the renderer
    // otherwise, so both are set.
    if (t != nullptr) SDL_SetTextureBlendMode(t, mode);
    SDL_SetRenderDrawBlendMode(_renderer, mode);
    SDL_RenderGeometry(_renderer, t, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices, indexCount);
    ++_drawCalls;
}

void SoftwareDrawContext::PushClip(const Rect& r) {
    Rect clip = r;
    if (!_clips.empty()) clip = _clips.back().Intersection(r);
    _clips.push_back(clip);
    ApplyClip();
}

void SoftwareDrawContext::PopClip() {
    // A pop without an open clip is ignored.
    if (!_clips.empty()) _clips.pop_back();
    ApplyClip();
}

void SoftwareDrawContext::ApplyClip() {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const Rect& c = _clips.back();
    // Rounds outwards so partly covered pixels stay visible: a clip from 10.4 to 20.2 becomes x0 =
    // 10, x1 = 21, a width of 11.
    const int x0 = static_cast<int>(std::floor(c.XMin())), y0 = static_cast<int>(std::floor(c.YMin()));
    const int x1 = static_cast<int>(std::ceil(c.XMax())), y1 = static_cast<int>(std::ceil(c.YMax()));
    const SDL_Rect rect{x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
    // An empty clip must still clip everything, which SDL only does for a non-empty rectangle.
    const SDL_Rect nothing{-10, -10, 1, 1};
    SDL_RenderSetClipRect(_renderer, rect.w > 0 && rect.h > 0 ? &rect : &nothing);
}

Color32 SoftwareDrawContext::PixelAt(int x, int y) {
    SDL_RenderFlush(_renderer);
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    // The pitch counts bytes and may exceed width times 4, so the row is found in bytes before
    // pixels are read as 32-bit values.
    const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch;
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    // ARGB8888 keeps alpha in the top byte: 0xFF102030 gives red 0x10, green 0x20, blue 0x30,
    // alpha 0xFF.
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
            static_cast<std::uint8_t>(p >> 24)};
}

bool SoftwareDrawContext::SavePng(const std::string& path) {
    SDL_RenderFlush(_renderer);
    return IMG_SavePNG(_surface, path.c_str()) == 0;
}

}  // namespace jigsaw::test
