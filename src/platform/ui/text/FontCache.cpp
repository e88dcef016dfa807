/*
 * Renders glyphs on demand through SDL_ttf and packs them into atlas pages. GetGlyph answers from
 * its caches or calls Render, which draws the character, trims it to its ink, asks Place for a
 * free spot and copies the pixels there. Each cache holds one font at one pixel size.
 */
#include "platform/ui/text/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace jigsaw {

namespace {
constexpr int Padding = 1;  // transparent border so bilinear filtering never reads a neighbour
TTF_Font* Font(void* f) { return static_cast<TTF_Font*>(f); }
}  // namespace

// Takes over the font handle, which the destructor closes. Larger sizes get larger pages: 24 px
// uses 256, 25 to 56 px use 512, and above that 1024.
FontCache::FontCache(void* font, int pixelSize) : _font(font), _pixelSize(pixelSize) {
    _ascent = TTF_FontAscent(Font(_font));
    _height = TTF_FontHeight(Font(_font));
    _lineSkip = TTF_FontLineSkip(Font(_font));
    _pageSize = pixelSize <= 24 ? 256 : (pixelSize <= 56 ? 512 : 1024);
}

FontCache::~FontCache() { TTF_CloseFont(Font(_font)); }

const Glyph& FontCache::GetGlyph(char32_t c) {
    if (c < 128) {
        Glyph& g = _ascii[c];
        // Render sets rendered even when it fails, so a character that cannot be drawn is not
        // tried again on each call.
        if (!g.rendered) g = Render(c);
        return g;
    }
    auto it = _others.find(c);
    if (it != _others.end()) return it->second;
    return _others.emplace(c, Render(c)).first->second;
}

int FontCache::Kerning(char32_t previous, char32_t c) const {
    // A previous value of 0 stands for the start of a run, where there is no pair to kern.
    if (previous == 0) return 0;
    return TTF_GetFontKerningSizeGlyphs32(Font(_font), previous, c);
}

// Packs in shelves, left to right and then down. On a fresh page a 20 x 30 glyph goes to (1, 1);
// the next starts at x = 22, and the next shelf at y = 32 if nothing taller joins this one. Only
// the last page is filled; a glyph too large for an empty page returns false.
bool FontCache::Place(int w, int h, int& page, int& x, int& y) {
    if (w + Padding > _pageSize || h + Padding > _pageSize) return false;
    if (_pages.empty() || _shelfX + w + Padding > _pageSize) {
        _shelfY += _shelfHeight;
        _shelfX = Padding;
        _shelfHeight = 0;
    }
    // Also catches a glyph that fits the shelf's width but is too tall for the space left below.
    if (_pages.empty() || _shelfY + h + Padding > _pageSize) {
        auto tex = std::make_shared<Texture2D>(_pageSize, _pageSize);
        tex->SetName("glyphs");
        _pages.push_back(std::move(tex));
        _shelfX = Padding;
        _shelfY = Padding;
        _shelfHeight = 0;
    }
    page = static_cast<int>(_pages.size()) - 1;
    x = _shelfX;
    y = _shelfY;
    _shelfX += w + Padding;
    _shelfHeight = std::max(_shelfHeight, h + Padding);
    return true;
}

Glyph FontCache::Render(char32_t c) {
    Glyph g;
    g.rendered = true;
    TTF_Font* font = Font(_font);
    // A character the font lacks is drawn as a question mark but stored under its own code.
    char32_t shown = TTF_GlyphIsProvided32(font, c) ? c : U'?';
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, shown, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
    g.advance = advance;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, shown, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return g;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (s == nullptr) return g;
    // The bitmap spans the line's full height; keep only the rows that have ink.
    auto alphaAt = [&](int x, int y) {
        // pitch counts bytes and may include padding, so rows are stepped in bytes before reading
        // whole pixels. ARGB8888 keeps alpha in the top byte.
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        return static_cast<Uint8>(reinterpret_cast<const Uint32*>(row)[x] >> 24);
    };
    int top = s->h, bottom = -1, leftInk = s->w, rightInk = -1;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            leftInk = std::min(leftInk, x);
            rightInk = std::max(rightInk, x);
        }
    }
    if (bottom < 0) {
        SDL_FreeSurface(s);
        return g;  // blank glyph: advance only
    }
    const int w = rightInk - leftInk + 1, h = bottom - top + 1;
    int page = 0, px = 0, py = 0;
    if (!Place(w, h, page, px, py)) {
        Log::Warning("glyph U+{:04X} at {} px does not fit an atlas page", static_cast<unsigned>(c), _pixelSize);
        SDL_FreeSurface(s);
        return g;
    }
    Texture2D& tex = *_pages[static_cast<size_t>(page)];
    const int size = tex.Height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Atlas rows are bottom-first; py counts from the top.
            tex.SetPixel(px + x, size - 1 - (py + y), Color32{255, 255, 255, alphaAt(leftInk + x, top + y)});
        }
    }
    tex.Apply();
    SDL_FreeSurface(s);
    ++_renderedGlyphs;
    g.page = page;
    g.width = w;
    g.height = h;
    // TTF draws a single glyph with the pen at min(0, minx).
    g.left = std::min(0, minx) + leftInk;
    g.top = top;
    const float inv = 1.0f / static_cast<float>(size);
    // The v values count from the top, like py: on a 256 page a 20 wide glyph at 1 spans u from
    // 1/256 to 21/256.
    g.u0 = static_cast<float>(px) * inv;
    g.v0 = static_cast<float>(py) * inv;
    g.u1 = static_cast<float>(px + w) * inv;
    g.v1 = static_cast<float>(py + h) * inv;
    return g;
}

}  // namespace jigsaw
