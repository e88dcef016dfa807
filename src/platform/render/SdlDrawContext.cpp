/*
 * Draws textured triangles either through SDL or, when SDL's renderer is the software one and the
 * window surface fits, through an own rasterizer writing to that surface. BeginFrame makes the
 * choice for the whole frame, and draws and clips then follow it by asking whether the rasterizer
 * has a target. On the SDL path a draw picks a texture level, resolves it to an atlas page or a
 * texture of its own, and joins the batch; EndFrame sends the rest. Whatever changes state under
 * pending triangles, such as a clip or a new upload, has to flush the batch first.
 */
#include "platform/render/SdlDrawContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/BevelMasks.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {

// These checks let vertex arrays be passed to SDL by a cast, without copying; a changed field
// order or size stops the build.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
// Returns the smaller of the two limits, or 0 when the renderer cannot be queried.
int MaxTextureSide(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return 0;
    // Zero means no limit was given.
    const int w = info.max_texture_width > 0 ? info.max_texture_width : 4096;
    const int h = info.max_texture_height > 0 ? info.max_texture_height : 4096;
    return std::min(w, h);
}

// Uses the same slack as the batch's snapping, so coordinates accepted here end up within 0..1:
// 1.00005 passes and becomes 1, while 1.01 fails.
bool InUnitSquare(const Vertex* vertices, int count) {
    constexpr float slack = GeometryBatch::UnitSlack;
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        if (v.u < -slack || v.u > 1.0f + slack || v.v < -slack || v.v > 1.0f + slack) return false;
    }
    return true;
}
}  // namespace

// The atlas is given the batch's premultiplied flag, so the batch has to be constructed before it.
SdlDrawContext::SdlDrawContext(SDL_Renderer* renderer)
    : _renderer(renderer),
      _batch(renderer),
      _atlas(renderer, MaxTextureSide(renderer), _batch.IsPremultiplied()) {
    _clips.reserve(16);
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool SdlDrawContext::BindWindowSurface() {
    // Clearing first means that each early return below leaves no target, which sends the frame's
    // draws down the SDL path.
    _rasterizer.ClearTarget();
    if (!_software) return false;
    SDL_Window* window = SDL_RenderGetWindow(_renderer);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    // Only unlocked 32-bit surfaces the size of the output; anything else stays with SDL's own path.
    if (surface == nullptr || SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4 || surface->w != _width ||
        surface->h != _height || surface->pitch % 4 != 0) {
        return false;
    }
    const SDL_PixelFormat& f = *surface->format;
    if (!SoftwareRasterizer::IsSupported(f.Rshift, f.Gshift, f.Bshift, f.Amask != 0 ? f.Ashift : -1)) return false;
    SoftwareRasterizer::Layout layout;
    layout.redShift = f.Rshift;
    layout.greenShift = f.Gshift;
    layout.blueShift = f.Bshift;
    layout.hasAlpha = f.Amask != 0;
    // SDL's pitch is in bytes and the rasterizer gets it in pixels: 2160 bytes become 540. That is
    // why a pitch not divisible by 4 was turned down above.
    _rasterizer.SetTarget(static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4, layout);
    return true;
}

// SDL frees a renderer's textures together with the renderer, so this object has to be destroyed
// before it.
SdlDrawContext::~SdlDrawContext() {
    for (auto& [id, entry] : _textures) SDL_DestroyTexture(entry.texture);
}

void SdlDrawContext::BeginFrame(Color clearColor) {
    // Anything still pending has to be sent before the textures it may use are destroyed below.
    _batch.Flush();
    _batch.ResetCalls();
    ReleaseDeadTextures();
    // Hands the atlas the page switches counted over the last frame, then starts a new count.
    _atlas.BeginFrame(_pageSwitches);
    _pageSwitches = 0;
    if (++_frameCount % TextureAtlas::UnusedFrames == 0) ReleaseUnusedTextures();
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    // Clips left on the stack by the last frame are dropped, and clearing _clipApplied makes the
    // next clip reach SDL even if it equals the last one applied.
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipApplied = false;
    const Color32 c = Color32::From(clearColor);
    if (BindWindowSurface()) {
        const void* pixels = _rasterizer.TargetPixels();
        // The last argument tells the frame whether the surface memory differs from that of the
        // previous frame.
        _frame.Begin(c, _width, _height, pixels != _surfacePixels);
        _surfacePixels = pixels;
        return;
    }
    // Forgetting the address makes a later return to the surface path count as a new surface.
    _surfacePixels = nullptr;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer);
}

void SdlDrawContext::EndFrame() {
    // On the surface path draws were only handed to the frame, which is finished into the
    // rasterizer here.
    if (_rasterizer.HasTarget()) _frame.Finish(_rasterizer);
    _batch.Flush();
    _drawCalls = _batch.Calls();
    _drawRequests = _requests;
    _requests = 0;
    // Without this, the first atlas page of the next frame could count as a switch.
    _lastPage = nullptr;
}

// Cached data is keyed by texture id, so the ids released since the last call are removed from
// each cache that may hold them.
void SdlDrawContext::ReleaseDeadTextures() {
    Texture2D::TakeReleasedIds(_released);
    for (std::uint64_t id : _released) {
        _rasterizer.Forget(id);
        BevelMasks::Forget(id);
        _atlas.Forget(id);
        // Each level has its own key and may or may not have been uploaded, so all of them are
        // looked up.
        for (int level = 0; level <= TextureLevels::MaxLevel; ++level) {
            auto it = _textures.find(TextureLevels::Key(id, level));
            if (it == _textures.end()) continue;
            SDL_DestroyTexture(it->second.texture);
            _textures.erase(it);
        }
    }
}

// Drops textures not drawn for more than UnusedFrames frames. ResolveOwn uploads such a texture
// again if it is drawn later.
void SdlDrawContext::ReleaseUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.lastUsed + TextureAtlas::UnusedFrames < _frameCount) {
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlDrawContext::Upload(const Texture2D& source, int level, CachedTexture& entry) {
    const TextureLevels::View texels = _levels.Get(source, level);
    const int w = texels.width, h = texels.height;
    // An existing texture is reused while its size stays the same; only its texels are then
    // replaced.
    if (entry.texture == nullptr || entry.width != w || entry.height != h) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
        entry.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        entry.width = w;
        entry.height = h;
        if (entry.texture == nullptr) {
            Log::Error("Texture '{}' ({}x{}) could not be created: {}", source.Name(), w, h, SDL_GetError());
            return false;
        }
        source.MarkHeldByRenderer();
    }
    // Texture2D rows run bottom-first, SDL's top-first.
    const size_t rowPixels = static_cast<size_t>(w);
    _flipBuffer.resize(rowPixels * static_cast<size_t>(h));
    // Row y goes to row h - 1 - y: with 4 rows, row 0 lands in row 3. CopyRow is also told whether
    // the batch expects premultiplied colours.
    for (int y = 0; y < h; ++y) {
        TextureAtlas::CopyRow(texels.pixels + static_cast<size_t>(y) * rowPixels,
                              _flipBuffer.data() + static_cast<size_t>(h - 1 - y) * rowPixels, w,
                              _batch.IsPremultiplied());
    }
    if (SDL_UpdateTexture(entry.texture, nullptr, _flipBuffer.data(), w * static_cast<int>(sizeof(Color32))) != 0) {
        Log::Error("Texture '{}' could not be uploaded: {}", source.Name(), SDL_GetError());
        return false;
    }
    SDL_SetTextureScaleMode(entry.texture,
                            source.Filter() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // ResolveOwn compares this version with the source's to tell whether the upload is still
    // current.
    entry.version = source.Version();
    return true;
}

// Finds the SDL texture to draw from and sets window to the part of it that holds the image. The
// default window covers a whole texture, which is what ResolveOwn returns.
SDL_Texture* SdlDrawContext::Resolve(const Texture2D& texture, int level, bool inUnitSquare, UvWindow& window) {
    window = {};
    if (texture.Width() <= 0 || texture.Height() <= 0) return nullptr;
    // Only clamped textures drawn within 0..1 may share a page: coordinates beyond the slot would
    // reach its neighbours' texels. The filter is set per SDL texture, so point-filtered ones stay
    // apart.
    const bool packable = texture.Filter() == FilterMode::Bilinear && texture.WrapMode() == TextureWrapMode::Clamp;
    if (inUnitSquare && packable &&
        _atlas.Accepts(TextureLevels::SideAt(texture.Width(), level), TextureLevels::SideAt(texture.Height(), level))) {
        const TextureAtlas::Region region = _atlas.Resolve(texture, level, _levels, _batch);
        if (region.page != nullptr) {
            window = region.window;
            return region.page;
        }
    }
    return ResolveOwn(texture, level);
}

SDL_Texture* SdlDrawContext::ResolveOwn(const Texture2D& texture, int level) {
    CachedTexture& entry = _textures[TextureLevels::Key(texture.Id(), level)];
    // Stamped on each lookup, including cache hits, so ReleaseUnusedTextures spares what is still
    // drawn.
    entry.lastUsed = _frameCount;
    if (entry.texture != nullptr && entry.version == texture.Version()) return entry.texture;
    // Drawn earlier in this frame with the texels about to be replaced.
    if (_batch.Uses(entry.texture)) _batch.Flush();
    if (!Upload(texture, level, entry)) {
        // Remember the failed version so a broken texture is not retried every frame.
        entry.version = texture.Version();
        return nullptr;
    }
    return entry.texture;
}

void SdlDrawContext::DrawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount,
                                   const int* indices, int indexCount, BlendMode blend) {
    if (vertexCount <= 0) return;
    // The surface path takes the draw as it is; levels, atlas and batch serve only the SDL path.
    if (_rasterizer.HasTarget()) {
        _frame.Add(texture, vertices, vertexCount, indices, indexCount, blend);
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    UvWindow window;
    const bool inUnitSquare = texture == nullptr || InUnitSquare(vertices, vertexCount);
    if (texture != nullptr) {
        // Point-filtered textures keep every texel.
        const int level = texture->Filter() == FilterMode::Point
                              ? 0
                              : TextureLevels::LevelFor(TextureLevels::Footprint(vertices, vertexCount, indices,
                                                                                 indexCount, texture->Width(),
                                                                                 texture->Height()),
                                                        texture->Width(), texture->Height());
        sdlTexture = Resolve(*texture, level, inUnitSquare, window);
        // A texture that cannot be resolved drops the draw; going on with null would paint solid
        // colour instead.
        if (sdlTexture == nullptr) return;
    }
    // SDL refuses texture coordinates outside [0, 1] (it neither clamps nor repeats), so such a draw
    // goes alone: its refusal (logged) must not take the draws batched with it along.
    ++_requests;
    if (!inUnitSquare) _batch.Flush();
    // A window narrower than the whole texture marks an atlas page. Pages A, B, A count two
    // switches; a texture of its own drawn in between does not count.
    if (window.du < 1.0f && sdlTexture != _lastPage) {
        // An atlas page other than the last one drawn from.
        if (_lastPage != nullptr) ++_pageSwitches;
        _lastPage = sdlTexture;
    }
    _batch.Add(sdlTexture, blend, window, vertices, vertexCount, indices, indexCount);
    if (!inUnitSquare) _batch.Flush();
}

void SdlDrawContext::PushClip(const Rect& r) {
    // Rounds outwards so that partly covered pixels stay inside: x 10.2 with width 5.5 covers 10
    // to 16.
    ClipRect c{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
               static_cast<int>(std::ceil(r.x + r.width)), static_cast<int>(std::ceil(r.y + r.height))};
    if (!_clips.empty()) {
        const ClipRect& p = _clips.back();
        // Each entry is stored already intersected with its parent, so the top one alone is the
        // clip in force and a pop needs no recalculation.
        c = {std::max(c.x0, p.x0), std::max(c.y0, p.y0), std::min(c.x1, p.x1), std::min(c.y1, p.y1)};
    }
    // Clips that do not overlap would give a negative size: a child from 20 to 30 in a parent from
    // 0 to 10 becomes 20 to 20, which is empty.
    c.x1 = std::max(c.x1, c.x0);
    c.y1 = std::max(c.y1, c.y0);
    _clips.push_back(c);
    ApplyClip();
}

void SdlDrawContext::PopClip() {
    if (_clips.empty()) {
        Log::Warning("PopClip without a matching PushClip");
        return;
    }
    _clips.pop_back();
    ApplyClip();
}

void SdlDrawContext::ApplyClip() {
    if (_rasterizer.HasTarget()) {
        // Unlike SDL, the frame is given an empty box as it is.
        _frame.SetClip(_clips.empty() ? SoftwareFrame::Box{0, 0, _width, _height}
                                      : SoftwareFrame::Box{_clips.back().x0, _clips.back().y0, _clips.back().x1,
                                                           _clips.back().y1});
        return;
    }
    // No clip is the whole target; an empty SDL clip rectangle would mean "no clipping", so an empty
    // intersection clips to one pixel outside the target instead.
    SDL_Rect rect{0, 0, _width, _height};
    if (!_clips.empty()) {
        const ClipRect& c = _clips.back();
        rect = {c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
        if (rect.w <= 0 || rect.h <= 0) rect = {-2, -2, 1, 1};
    }
    // Holds x, y, width and height here, not two corners as on the stack; _appliedClip is kept in
    // the same form.
    const ClipRect applied{rect.x, rect.y, rect.w, rect.h};
    // A clip that changes nothing returns before the flush, so draws on both sides of it can still
    // share a call.
    if (_clipApplied && applied.x0 == _appliedClip.x0 && applied.y0 == _appliedClip.y0 &&
        applied.x1 == _appliedClip.x1 && applied.y1 == _appliedClip.y1) {
        return;
    }
    // Triangles already batched are drawn under the clip they were given with.
    _batch.Flush();
    _appliedClip = applied;
    _clipApplied = true;
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
    } else {
        SDL_RenderSetClipRect(_renderer, &rect);
    }
}

}  // namespace jigsaw
