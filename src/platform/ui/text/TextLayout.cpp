/*
 * Decodes a string to codepoints, breaks them into lines, measures these and, when given a
 * rectangle and a mesh, adds a quad for each visible glyph. Breaking and pen movement work in
 * whole font pixels, and results are converted to canvas units by one factor. Measuring and
 * drawing share the same line breaking, so they agree for equal input. The codepoints and lines
 * sit in shared buffers that the next call overwrites.
 */
#include "platform/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/text/FontCache.h"
#include "platform/ui/text/Utf8.h"

namespace jigsaw {

namespace {

// A half-open range of codepoints. The newline or space at which a line was broken belongs to
// neither line.
struct Line {
    size_t begin;
    size_t end;
    int width;  // pixels
};

// Scratch buffers reused by every layout (main thread only), so laying text out allocates nothing
// once they have grown.
std::vector<char32_t>& Codepoints() {
    static std::vector<char32_t> v;
    return v;
}
std::vector<Line>& Lines() {
    static std::vector<Line> v;
    return v;
}

int Advance(FontCache& font, char32_t previous, char32_t c) {
    return font.GetGlyph(c).advance + font.Kerning(previous, c);
}

// previous starts at 0, so the first character is measured as the start of a line.
int SegmentWidth(FontCache& font, const std::vector<char32_t>& cps, size_t begin, size_t end) {
    int w = 0;
    char32_t prev = 0;
    for (size_t i = begin; i < end; ++i) {
        w += Advance(font, prev, cps[i]);
        prev = cps[i];
    }
    return w;
}

// Returns whether a word had to be broken inside it.
bool BreakLines(FontCache& font, const std::vector<char32_t>& cps, bool wrap, float maxWidthPx, std::vector<Line>& lines) {
    lines.clear();
    bool splitWord = false;
    size_t lineStart = 0;
    int x = 0;
    char32_t prev = 0;
    size_t lastSpace = static_cast<size_t>(-1);
    int widthAtSpace = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        if (c == U'\n') {
            // A newline at the very end still leaves an empty last line, which adds to the height.
            lines.push_back({lineStart, i, x});
            lineStart = i + 1;
            x = 0;
            prev = 0;
            lastSpace = static_cast<size_t>(-1);
            continue;
        }
        const int adv = Advance(font, prev, c);
        // Spaces never cause a break; they may hang over the edge. Requiring i > lineStart puts at
        // least one character on each wrapped line, so even a width of zero makes progress.
        if (wrap && c != U' ' && i > lineStart && static_cast<float>(x + adv) > maxWidthPx) {
            if (lastSpace != static_cast<size_t>(-1) && lastSpace >= lineStart) {
                // With advances of 10, no kerning and a limit of 45, "aa bb" reaches 50 at the
                // last b. The line ends at the space with width 20, and the next one starts at the
                // first b.
                lines.push_back({lineStart, lastSpace, widthAtSpace});
                lineStart = lastSpace + 1;
            } else {
                lines.push_back({lineStart, i, x});  // one long word: break inside it
                lineStart = i;
                splitWord = true;
            }
            lastSpace = static_cast<size_t>(-1);
            // The characters carried over are measured afresh, since their first one no longer
            // follows the space. In the example x becomes 10 before the last b is added.
            x = SegmentWidth(font, cps, lineStart, i);
            prev = i > lineStart ? cps[i - 1] : 0;
        }
        if (c == U' ') {
            lastSpace = i;
            // Taken before the space is added, so a space at the break does not widen the line or
            // shift its alignment.
            widthAtSpace = x;
        }
        // Computed again rather than reusing adv, because a break may have changed prev and with
        // it the kerning.
        x += Advance(font, prev, c);
        prev = c;
    }
    // Pushed even when empty, so there is at least one line and the line count minus one below
    // cannot be negative.
    lines.push_back({lineStart, cps.size(), x});
    return splitWord;
}

}  // namespace

TextMetrics TextLayout::Layout(std::string_view text, const TextSettings& settings, float canvasScale, float wrapWidth,
                               const Rect* rect, UiMesh* mesh) {
    TextMetrics m;
    if (text.empty() || settings.fontSize <= 0) return m;
    const int px = std::max(1, static_cast<int>(std::lround(settings.fontSize * canvasScale)));
    FontCache* font = FontLibrary::Get(settings.face, px);
    if (font == nullptr) return m;
    // Size 40 at scale 1.33 is 53.2, rendered at 53 pixels, so k is 40 / 53. Dividing by the
    // rounded size keeps the text at its requested canvas size.
    const float k = settings.fontSize / static_cast<float>(px);  // canvas units per font pixel

    auto& cps = Codepoints();
    cps.clear();
    for (size_t i = 0; i < text.size();) cps.push_back(NextCodepoint(text, i));
    auto& lines = Lines();
    m.splitWord = BreakLines(*font, cps, settings.wrap, wrapWidth / k, lines);

    int widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    const float lineHeight = static_cast<float>(font->LineSkip()) * k * settings.lineSpacing;
    m.lines = static_cast<int>(lines.size());
    m.width = static_cast<float>(widest) * k;
    // Line spacing applies only between lines: three lines take two line heights plus one font
    // height.
    m.height = lineHeight * static_cast<float>(m.lines - 1) + static_cast<float>(font->Height()) * k;
    if (rect == nullptr || mesh == nullptr) return m;

    // y grows upwards. A factor of 0 puts the text at the top edge and 1 puts its bottom on the
    // lower edge; text taller than the rectangle has negative spare space and sticks out
    // accordingly.
    const float top = rect->YMax() - (rect->height - m.height) * VerticalAlignment(settings.alignment);
    const float hAlign = HorizontalAlignment(settings.alignment);
    for (size_t j = 0; j < lines.size(); ++j) {
        const Line& line = lines[j];
        const float lineTop = top - lineHeight * static_cast<float>(j);
        const float x0 = rect->XMin() + (rect->width - static_cast<float>(line.width) * k) * hAlign;
        int pen = 0;
        char32_t prev = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const char32_t c = cps[i];
            // Kerning, then the advance, as in Advance, so the pen ends at the width used to align
            // the line.
            pen += font->Kerning(prev, c);
            const Glyph& g = font->GetGlyph(c);
            if (g.page >= 0) {
                // Chosen per glyph, as neighbouring glyphs can lie on different atlas pages.
                mesh->UseTexture(font->Page(g.page));
                const float gx = x0 + static_cast<float>(pen + g.left) * k;
                const float gTop = lineTop - static_cast<float>(g.top) * k;
                const float gw = static_cast<float>(g.width) * k, gh = static_cast<float>(g.height) * k;
                mesh->AddQuad(Rect(gx, gTop - gh, gw, gh), Rect(g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0));
            }
            pen += g.advance;
            prev = c;
        }
    }
    return m;
}

}  // namespace jigsaw
