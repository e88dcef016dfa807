// Triangles of one graphic in its local space (canvas units, y up), split into sections by texture.
#pragma once

#include <vector>

#include "platform/core/Rect.h"
#include "platform/render/DrawContext.h"

namespace jigsaw {

struct UiMeshSection {
    const Texture2D* texture = nullptr;
    int firstIndex = 0;
    int indexCount = 0;
};

struct UiMesh {
    std::vector<Vertex> vertices;  // x, y local; colour is a multiplier of the graphic's colour
    std::vector<int> indices;
    std::vector<UiMeshSection> sections;

    void Clear() {
        vertices.clear();
        indices.clear();
        sections.clear();
    }
    // Starts a section unless the current one already uses this texture.
    void UseTexture(const Texture2D* texture);
    // pos and uv rectangles; uvRect's y is from the top of the texture (y down), as the draw contract has it.
    void AddQuad(const Rect& pos, const Rect& uv, Color32 color = {255, 255, 255, 255});
    // Adds a vertex and returns its index.
    int AddVertex(float x, float y, float u, float v, Color32 color = {255, 255, 255, 255});
    void AddTriangle(int a, int b, int c);
};

}  // namespace jigsaw
