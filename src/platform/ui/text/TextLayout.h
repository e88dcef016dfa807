// Lays a string out in canvas units: explicit line breaks, word wrapping at a width, alignment in a
// rectangle, glyph quads from the font's atlas. Glyphs are taken at the pixel size the text has on
// screen (font size times canvas scale), so text stays sharp at any window size.
#pragma once

#include <string_view>

#include "platform/core/Rect.h"
#include "platform/ui/core/TextAnchor.h"
#include "platform/ui/core/UiMesh.h"
#include "platform/ui/text/FontLibrary.h"

namespace jigsaw {

struct TextSettings {
    FontFace face = FontFace::Regular;
    float fontSize = 40.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
    float lineSpacing = 1.0f;
};

struct TextMetrics {
    float width = 0;   // widest line
    float height = 0;  // all lines
    int lines = 0;
    bool splitWord = false;  // a word longer than the wrap width was broken inside it
};

class TextLayout {
public:
    // Measures the text wrapped at wrapWidth (ignored without wrapping); with rect and mesh, also
    // appends its quads placed in rect.
    static TextMetrics Layout(std::string_view text, const TextSettings& settings, float canvasScale, float wrapWidth,
                              const Rect* rect, UiMesh* mesh);
};

}  // namespace jigsaw
