// A DrawContext over SDL's software renderer drawing into a surface, as the game renders headless;
// tests read its pixels and save it as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawContext.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace jigsaw::test {

class SoftwareDrawContext : public DrawContext {
public:
    SoftwareDrawContext(int width, int height);
    ~SoftwareDrawContext() override;
    SoftwareDrawContext(const SoftwareDrawContext&) = delete;
    SoftwareDrawContext& operator=(const SoftwareDrawContext&) = delete;

    bool IsValid() const { return _renderer != nullptr; }
    void Clear(Color32 c);
    // Clears to black and draws everything registered to render, in draw order.
    void DrawRegistered();
    int TargetWidth() const override { return _width; }
    int TargetHeight() const override { return _height; }
    void DrawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend) override;
    void PushClip(const Rect& targetPixels) override;
    void PopClip() override;

    // Pixel at x, y from the top-left corner.
    Color32 PixelAt(int x, int y);
    bool SavePng(const std::string& path);
    int DrawCallCount() const { return _drawCalls; }

private:
    SDL_Texture* Upload(const Texture2D& texture);
    void ApplyClip();

    int _width;
    int _height;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    struct Uploaded {
        SDL_Texture* texture;
        std::uint64_t version;
    };
    std::unordered_map<std::uint64_t, Uploaded> _textures;
    std::vector<Rect> _clips;
    std::vector<std::uint8_t> _flipped;
    int _drawCalls = 0;
};

}  // namespace jigsaw::test
