// The DrawContext on an SDL_Renderer: SDL_RenderGeometry with textures uploaded on first use and
// again whenever a Texture2D's version changes; GPU copies, software copies and bevel masks are freed
// when their textures die.
// On a software renderer drawing into a window surface, triangles are rasterised straight into that
// surface by the SoftwareRasterizer instead (no uploads, a fraction of SDL's per-pixel cost): the
// frame's calls are recorded and, at EndFrame, only what changed since the last frame is drawn again.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/DrawContext.h"
#include "platform/render/SoftwareFrame.h"
#include "platform/render/SoftwareRasterizer.h"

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

    size_t CachedTextureCount() const { return _textures.size(); }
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
    };

    SDL_Texture* Resolve(const Texture2D& texture);
    bool Upload(const Texture2D& source, CachedTexture& entry);
    void ReleaseDeadTextures();
    void ApplyClip();
    bool BindWindowSurface();

    SDL_Renderer* _renderer;
    int _width = 0;
    int _height = 0;
    std::unordered_map<std::uint64_t, CachedTexture> _textures;
    std::vector<std::uint64_t> _released;
    std::vector<std::uint32_t> _flipBuffer;
    struct ClipRect {  // corners, so nested clips intersect simply
        int x0, y0, x1, y1;
    };
    std::vector<ClipRect> _clips;
    bool _software = false;
    SoftwareRasterizer _rasterizer;
    SoftwareFrame _frame;
    const void* _surfacePixels = nullptr;  // the surface last drawn into, so a new one is drawn whole
};

}  // namespace jigsaw
