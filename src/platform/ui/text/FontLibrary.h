// Fonts of the UI: DejaVu Sans (regular and bold) and the Material Icons font, found with fontconfig
// and opened with SDL2_ttf at whole pixel sizes. Each face and size has one glyph cache.
#pragma once

#include <string>

namespace jigsaw {

class FontCache;

enum class FontFace { Regular, Bold, Icons };

class FontLibrary {
public:
    // The font file for a face; empty (and an error logged) when fontconfig knows none.
    static std::string FindFontFile(FontFace face);
    // The glyph cache of a face at a pixel size; nullptr when the font cannot be opened.
    static FontCache* Get(FontFace face, int pixelSize);
    // Closes every font and drops the caches (shutdown, tests).
    static void Clear();
};

}  // namespace jigsaw
