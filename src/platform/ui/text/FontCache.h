// Glyphs of one font face at one pixel size, rendered once with SDL2_ttf into shared atlas pages
// (white, coverage in alpha, tinted when drawn). Text builds quads from these; changing a text never
// renders anything new unless it uses a glyph seen for the first time.
#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture2D.h"

namespace jigsaw {

struct Glyph {
    bool rendered = false;
    int page = -1;        // -1: nothing to draw (space)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0;        // pixels
    int height = 0;
    int left = 0;         // from the pen position to the bitmap's left edge
    int top = 0;          // from the line's top (ascent above the baseline) to the bitmap's top
    int advance = 0;
};

class FontCache {
public:
    // font is a TTF_Font*, owned by the cache from now on.
    FontCache(void* font, int pixelSize);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    const Glyph& GetGlyph(char32_t c);
    int Kerning(char32_t previous, char32_t c) const;
    int PixelSize() const { return _pixelSize; }
    int Ascent() const { return _ascent; }
    int Height() const { return _height; }
    int LineSkip() const { return _lineSkip; }
    const Texture2D* Page(int index) const { return _pages.at(static_cast<size_t>(index)).get(); }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    int RenderedGlyphs() const { return _renderedGlyphs; }

private:
    Glyph Render(char32_t c);
    bool Place(int w, int h, int& page, int& x, int& y);

    void* _font;
    int _pixelSize;
    int _ascent = 0;
    int _height = 0;
    int _lineSkip = 0;
    int _pageSize;
    std::vector<TexturePtr> _pages;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    std::array<Glyph, 128> _ascii{};
    std::unordered_map<char32_t, Glyph> _others;
    int _renderedGlyphs = 0;
};

}  // namespace jigsaw
