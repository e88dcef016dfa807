// Triangles waiting for one SDL_RenderGeometry call: consecutive draws that share a GPU texture and a
// blend mode are appended here and sent together, so a board whose pieces sit in one atlas page costs
// one call however many pieces it has. Triangles keep their order inside a call, so blending is as if
// each draw had been its own call. The buffers are kept between frames and allocate nothing once grown.
// Where the renderer takes custom blend modes, textures are uploaded with premultiplied alpha (bilinear
// filtering then never pulls the colour of transparent texels into an edge, the dark fringe of
// straight alpha) and the batch premultiplies vertex colours and blends to match.
#pragma once

#include <vector>

#include "platform/render/DrawContext.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace jigsaw {

// Where a texture's (u, v) in [0, 1] lands in the GPU texture that holds it: an atlas slot or the whole
// texture.
struct UvWindow {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float du = 1.0f;
    float dv = 1.0f;
};

class GeometryBatch {
public:
    // Texture coordinates this close outside [0, 1] are taken as on its edge.
    static constexpr float UnitSlack = 1e-4f;

    // Premultiplied alpha when the renderer supports the blend modes it needs.
    explicit GeometryBatch(SDL_Renderer* renderer);

    bool IsPremultiplied() const { return _premultiplied; }

    // Appends the triangles (indices null: the vertices in order), sending what was pending first when
    // the texture or blend differs. texture null draws solid colour.
    void Add(SDL_Texture* texture, BlendMode blend, const UvWindow& window, const Vertex* vertices, int vertexCount,
             const int* indices, int indexCount);
    // Sends what is pending (before a clip change, a texture upload, a read-back or the present).
    void Flush();
    bool IsEmpty() const { return _indices.empty(); }
    // True when what is pending draws from this texture.
    bool Uses(const SDL_Texture* texture) const { return !IsEmpty() && _texture == texture; }

    // SDL_RenderGeometry calls made since the last ResetCalls.
    int Calls() const { return _calls; }
    void ResetCalls() { _calls = 0; }

private:
    SDL_Renderer* _renderer;
    bool _premultiplied = false;
    SDL_Texture* _texture = nullptr;
    BlendMode _blend = BlendMode::Alpha;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    int _calls = 0;
};

}  // namespace jigsaw
