/*
 * Resolves a face to a font file, opens it at a whole pixel size and hands out the glyph cache for
 * that pair, all from one static Library. A request goes through the open caches, the failure
 * flags, the start of SDL_ttf and the file search in that order, so a repeated one costs a map
 * lookup. Failures are remembered per face, whatever the size, until Clear. The search asks
 * fontconfig or looks in the assets folder depending on the build, and both variants share one
 * memo of results. Pointers handed out dangle once Clear has run.
 */
#include "platform/ui/text/FontLibrary.h"

#include <SDL_ttf.h>
#ifndef JIGSAW_BUNDLED_FONTS
#include <fontconfig/fontconfig.h>
#endif

#include <map>
#include <memory>
#include <utility>

#include "platform/core/Log.h"
#include "platform/ui/text/FontCache.h"
#ifdef JIGSAW_BUNDLED_FONTS
#include "platform/engine/EngineSettings.h"
#include "platform/files/FileSystem.h"
#endif

namespace jigsaw {

namespace {

// The caches are owned here, while callers hold plain pointers. An empty string in files records a
// search that found nothing.
struct Library {
    bool ttfReady = false;
    std::map<FontFace, std::string> files;
    std::map<std::pair<FontFace, int>, std::unique_ptr<FontCache>> caches;
    std::map<FontFace, bool> failed;
};

Library& Lib() {
    static Library lib;
    return lib;
}

const char* Describe(FontFace face) {
    switch (face) {
        case FontFace::Bold: return "DejaVu Sans:bold";
        case FontFace::Icons: return "Material Icons";
        case FontFace::Regular: break;
    }
    return "DejaVu Sans";
}

}  // namespace

#ifdef JIGSAW_BUNDLED_FONTS
// Where there is no fontconfig (browser, Android) the fonts come with the content.
std::string FontLibrary::FindFontFile(FontFace face) {
    auto& files = Lib().files;
    // An empty result is memoised as well, so a missing font is searched for and logged once per
    // face.
    if (auto it = files.find(face); it != files.end()) return it->second;
    const char* name = face == FontFace::Icons ? "MaterialIcons-Regular.ttf"
                       : face == FontFace::Bold ? "DejaVuSans-Bold.ttf"
                                                : "DejaVuSans.ttf";
    std::string result = EngineSettings::Current().AssetsDir() + "/fonts/" + name;
    if (!FileSystem::Exists(result)) {
        Log::Error("font \"{}\" not found at {}; text in it will not show", Describe(face), result);
        result.clear();
    }
    files[face] = result;
    return result;
}
#else
std::string FontLibrary::FindFontFile(FontFace face) {
    auto& files = Lib().files;
    if (auto it = files.find(face); it != files.end()) return it->second;
    std::string result;
    if (FcInit()) {
        const char* family = face == FontFace::Icons ? "Material Icons" : "DejaVu Sans";
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPatternAddInteger(pattern, FC_WEIGHT, face == FontFace::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        // Both substitutions have to run before FcFontMatch, which expects a pattern already
        // completed with the configuration's rules and defaults.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult res = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &res)) {
            FcChar8* matchedFamily = nullptr;
            FcChar8* file = nullptr;
            // fontconfig always answers something; only accept the family we asked for.
            if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
                FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                std::string(reinterpret_cast<const char*>(matchedFamily)) == family) {
                // The string belongs to match, so it is copied before the pattern is destroyed.
                result = reinterpret_cast<const char*>(file);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        // Only file names are needed; fontconfig's caches are not kept for the rest of the run.
        FcFini();
    }
    if (result.empty()) Log::Error("font \"{}\" not found by fontconfig; text in it will not show", Describe(face));
    files[face] = result;
    return result;
}
#endif

FontCache* FontLibrary::Get(FontFace face, int pixelSize) {
    Library& lib = Lib();
    // Clamped before the key is built, so sizes 0 and 1 share one cache.
    pixelSize = pixelSize < 1 ? 1 : pixelSize;
    const auto key = std::make_pair(face, pixelSize);
    if (auto it = lib.caches.find(key); it != lib.caches.end()) return it->second.get();
    // Looked at after the caches, so sizes already open keep working when the face later fails at
    // another size.
    if (lib.failed[face]) return nullptr;
    if (!lib.ttfReady) {
        if (TTF_Init() != 0) {
            Log::Error("SDL_ttf could not start: {}", TTF_GetError());
            lib.failed[face] = true;
            return nullptr;
        }
        lib.ttfReady = true;
    }
    const std::string file = FindFontFile(face);
    if (file.empty()) {
        lib.failed[face] = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) {
        Log::Error("cannot open font {}: {}", file, TTF_GetError());
        lib.failed[face] = true;
        return nullptr;
    }
    // Set before the cache gets the font, so its glyphs are all rendered with the same hinting.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    auto cache = std::make_unique<FontCache>(font, pixelSize);
    FontCache* raw = cache.get();
    // raw is taken before the move empties cache. It stays valid as more entries are added,
    // because the map owns the object through a pointer.
    lib.caches.emplace(key, std::move(cache));
    return raw;
}

void FontLibrary::Clear() {
    Library& lib = Lib();
    // The caches go first because fonts must be closed while SDL_ttf is still running. The memo of
    // file names is kept.
    lib.caches.clear();
    lib.failed.clear();
    if (lib.ttfReady) TTF_Quit();
    lib.ttfReady = false;
}

}  // namespace jigsaw
