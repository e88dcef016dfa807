// The DrawContext on an SDL_Renderer: SDL_RenderGeometry with textures uploaded on first use and
// again whenever a Texture2D's version changes; GPU copies, software copies and bevel masks are freed
// when their textures die. Small textures share atlas pages and consecutive draws from one page (or
// one texture) with one blend and clip go out as one SDL_RenderGeometry call. A texture drawn at half
// its size or less goes up as a smaller copy (TextureLevels).
// On a software renderer drawing into a window surface, triangles are rasterised straight into that
// surface by the SoftwareRasterizer instead (no uploads, a fraction of SDL's per-pixel cost): the
// frame's calls are recorded and, at EndFrame, only what changed since the last frame is drawn again.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/DrawContext.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/SoftwareFrame.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/TextureAtlas.h"
#include "platform/render/TextureLevels.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace jigsaw {

class SdlDrawContext : public DrawContext {
public:
    explicit SdlDrawContext(SDL_Renderer* renderer);
    ~SdlDrawContext() override;
    SdlDrawContext(const SdlDrawContext&) = delete;
    SdlDrawContext& operator=(const SdlDrawContext&) = delete;

    // Starts a frame: frees what was made from dead textures (GPU and software copies, bevel masks),
    // reads the target size, clears.
    void BeginFrame(Color clearColor);
    // Ends the frame's drawing before it is read back or presented.
    void EndFrame();

    int TargetWidth() const override { return _width; }
    int TargetHeight() const override { return _height; }
    void DrawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend) override;
    void PushClip(const Rect& targetPixels) override;
    void PopClip() override;

    // Textures the GPU path holds, in pages of the atlas or on their own.
    size_t CachedTextureCount() const { return _textures.size() + _atlas.TextureCount(); }
    size_t AtlasPageCount() const { return _atlas.PageCount(); }
    // SDL_RenderGeometry calls of the last frame (0 on the CPU rasteriser), and the DrawTriangles
    // calls they carried (one SDL call each without batching).
    int DrawCalls() const { return _drawCalls; }
    int DrawRequests() const { return _drawRequests; }
    size_t SoftwareCopyCount() const { return _rasterizer.CopiedTextureCount(); }
    // True while frames are drawn by the CPU rasteriser into the window surface.
    bool IsRasterizing() const { return _rasterizer.HasTarget(); }
    // Pixels the software path drew again in the last frame (0 when nothing changed).
    std::int64_t RedrawnPixels() const { return _frame.RedrawnPixels(); }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;  // frame
    };

    // The GPU texture to draw texture from and where its texels sit there; null when it cannot be
    // drawn. inUnitSquare: every texture coordinate of the draw is inside [0, 1] (atlas slots clamp
    // at their own edges only there).
    SDL_Texture* Resolve(const Texture2D& texture, int level, bool inUnitSquare, UvWindow& window);
    SDL_Texture* ResolveOwn(const Texture2D& texture, int level);
    bool Upload(const Texture2D& source, int level, CachedTexture& entry);
    void ReleaseDeadTextures();
    // Frees the copies not drawn for a while (levels the zoom left behind).
    void ReleaseUnusedTextures();
    void ApplyClip();
    bool BindWindowSurface();

    SDL_Renderer* _renderer;
    GeometryBatch _batch;
    TextureAtlas _atlas;
    TextureLevels _levels;
    int _drawCalls = 0;
    int _drawRequests = 0;
    int _requests = 0;  // this frame's
    std::uint64_t _frameCount = 0;
    int _pageSwitches = 0;              // this frame's, from one atlas page to another
    const SDL_Texture* _lastPage = nullptr;
    int _width = 0;
    int _height = 0;
    std::unordered_map<std::uint64_t, CachedTexture> _textures;  // by TextureLevels::Key
    std::vector<std::uint64_t> _released;
    std::vector<std::uint32_t> _flipBuffer;
    struct ClipRect {  // corners, so nested clips intersect simply
        int x0, y0, x1, y1;
    };
    std::vector<ClipRect> _clips;
    ClipRect _appliedClip{};  // what the renderer clips to now (x, y, w, h), when _clipApplied
    bool _clipApplied = false;
    bool _software = false;
    SoftwareRasterizer _rasterizer;
    SoftwareFrame _frame;
    const void* _surfacePixels = nullptr;  // the surface last drawn into, so a new one is drawn whole
};

}  // namespace jigsaw
