// Small textures packed into a few big GPU textures (pages), so sprites of many textures (every piece
// of a board, its bevel masks, glyph runs, skin images) draw from one texture and batch into one call.
// Each texture sits in a slot with a one-texel border copied from its own edges, so bilinear sampling
// at its edge reads what clamping a texture of its own would. A page starts small and doubles (copied
// on the GPU) up to the largest side allowed before another page is opened; packing is by shelves of
// similar height, a slot freed by a dead texture is reused by one of about its size, and a page left
// empty is freed.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/TextureLevels.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace jigsaw {

class Texture2D;

class TextureAtlas {
public:
    static constexpr int StartSide = 1024;
    static constexpr int Border = 1;

    struct Region {
        SDL_Texture* page = nullptr;  // null: not placed (not packable, or no room)
        UvWindow window;
    };

    // maxSide: the largest page side (the renderer's texture limit, at most 4096); premultiplied: texels
    // go up with their colour multiplied by their alpha.
    TextureAtlas(SDL_Renderer* renderer, int maxSide, bool premultiplied);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Up to 512 x 512 texels (or as many in a thin strip up to 1024 long).
    bool Accepts(int width, int height) const;
    // The slot of the texture at a level, uploaded now when missing or stale. Before any page changes,
    // what is pending in the batch is sent, so nothing drawn earlier in the frame reads new texels.
    Region Resolve(const Texture2D& texture, int level, TextureLevels& levels, GeometryBatch& pending);
    // Frees the slots of a dead texture.
    void Forget(std::uint64_t textureId);
    // Once a frame, before drawing, with how often the last frame went from one page to another:
    // slots not drawn from for UnusedFrames frames (a level the zoom left behind) are freed; when what
    // is left would fit in half the pages, or the frames keep switching pages (textures drawn in
    // another order than they were placed), every page is dropped and refilled on demand in drawing
    // order, so what is drawn together sits together again.
    void BeginFrame(int pageSwitches);
    static constexpr std::uint64_t UnusedFrames = 120;

    // A row of texels as the GPU takes them (premultiplied or not).
    static void CopyRow(const Color32* from, std::uint32_t* to, int count, bool premultiplied);

    size_t PageCount() const;
    size_t TextureCount() const { return _entries.size(); }
    // Texels of the live pages (for diagnostics and benchmarks).
    std::int64_t PageTexels() const;

private:
    struct Slot {  // border included
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        int side = 0;
        int top = 0;  // first row below every shelf
        int live = 0;
        std::vector<Shelf> shelves;
        std::vector<Slot> freed;
    };
    struct Entry {
        int page = -1;
        Slot slot;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };

    Region RegionOf(const Entry& entry) const;
    // A slot of w x h (border included) in some page, growing or opening one when needed.
    bool Place(int w, int h, GeometryBatch& pending, Entry& out);
    static bool TakeFreed(Page& page, int w, int h, Slot& out);
    static bool TakeShelf(Page& page, int w, int h, Slot& out);
    bool Grow(Page& page, GeometryBatch& pending);
    bool Open(Page& page, int side);
    bool Upload(const TextureLevels::View& texels, const Entry& entry);
    void Release(Entry& entry);
    void DropUnused(int pageSwitches);
    void Clear();

    SDL_Renderer* _renderer;
    int _maxSide;
    bool _premultiplied;
    bool _canGrow;
    std::vector<Page> _pages;
    std::unordered_map<std::uint64_t, Entry> _entries;
    std::vector<std::uint32_t> _staging;
    std::uint64_t _frame = 0;
    std::uint64_t _lastRefill = 0;
};

}  // namespace jigsaw
