/*
 * Appends vertices and triangles while keeping the index list divided into texture sections.
 * Triangles join the last section, so UseTexture must be called before the triangles it is meant
 * for.
 */
#include "platform/ui/core/UiMesh.h"

namespace jigsaw {

void UiMesh::UseTexture(const Texture2D* texture) {
    if (!sections.empty() && sections.back().texture == texture) return;
    sections.push_back({texture, static_cast<int>(indices.size()), 0});
}

int UiMesh::AddVertex(float x, float y, float u, float v, Color32 color) {
    vertices.push_back({x, y, color, u, v});
    return static_cast<int>(vertices.size()) - 1;
}

void UiMesh::AddTriangle(int a, int b, int c) {
    // Without a UseTexture call the triangles get a section with a null texture, so no index lies
    // outside a section.
    if (sections.empty()) sections.push_back({nullptr, static_cast<int>(indices.size()), 0});
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    sections.back().indexCount += 3;
}

void UiMesh::AddQuad(const Rect& pos, const Rect& uv, Color32 color) {
    // uv.y is the top edge (y down in texture space); the quad's top is pos.YMax().
    const int bl = AddVertex(pos.XMin(), pos.YMin(), uv.XMin(), uv.YMax(), color);
    const int tl = AddVertex(pos.XMin(), pos.YMax(), uv.XMin(), uv.YMin(), color);
    const int tr = AddVertex(pos.XMax(), pos.YMax(), uv.XMax(), uv.YMin(), color);
    const int br = AddVertex(pos.XMax(), pos.YMin(), uv.XMax(), uv.YMax(), color);
    // Both triangles share the bl-tr diagonal and wind clockwise with y up.
    AddTriangle(bl, tl, tr);
    AddTriangle(bl, tr, br);
}

}  // namespace jigsaw
