/*
 * Builds the picture catalogue and sends each picture to the painter of its family. A static table
 * holds the ids of every painted family except the cat, and All() deals them out in rounds behind
 * the cat, once, keeping the result for the life of the program. WithPhotos() copies that list and
 * weaves photographs into the copy. Paint() works on a single entry: it derives a seed from the id
 * and passes image, variant and seed to the painter.
 */
#include <stdexcept>

#include "tools/art/CatPainter.h"
#include "tools/art/FlowFieldPainter.h"
#include "tools/art/FractalPainter.h"
#include "tools/art/GeometricPainter.h"
#include "tools/art/KaleidoscopePainter.h"
#include "tools/art/MarblingPainter.h"
#include "tools/art/MountainPainter.h"
#include "tools/art/NightSkyPainter.h"
#include "tools/art/PictureSpec.h"
#include "tools/art/StainedGlassPainter.h"
#include "tools/core/Rng.h"

namespace jigsaw::tools {
namespace {

struct FamilyNames {
    Family family;
    // The position of an id becomes the variant number given to the painter, so moving an id also
    // changes the look painted under that name.
    std::vector<const char*> ids;  // one id per variant, in variant order
};

// The order of the families here is their order within each round of the catalogue. The lists may
// differ in length.
const std::vector<FamilyNames>& Families() {
    static const std::vector<FamilyNames> families = {
        {Family::Mountains,
         {"mountain_dawn.jpg", "mountain_sunset_peaks.jpg", "mountain_alpine_day.jpg", "mountain_misty_morning.jpg",
          "mountain_autumn_hills.jpg", "mountain_lavender_lake.jpg", "mountain_desert_mesas.jpg"}},
        {Family::Fractal,
         {"fractal_fire_julia.jpg", "fractal_ice_julia.jpg", "fractal_emerald_julia.jpg", "fractal_seahorse_valley.jpg",
          "fractal_golden_spiral.jpg", "fractal_rose_julia.jpg"}},
        {Family::StainedGlass,
         {"glass_rose_window.jpg", "glass_jewels.jpg", "glass_ocean.jpg", "glass_autumn_leaves.jpg",
          "glass_spring_garden.jpg", "glass_sunset.jpg"}},
        {Family::FlowField,
         {"flow_ocean_currents.jpg", "flow_ember_wind.jpg", "flow_meadow_breeze.jpg", "flow_violet_storm.jpg",
          "flow_golden_silk.jpg", "flow_candy_swirl.jpg"}},
        {Family::Kaleidoscope,
         {"kaleido_peacock.jpg", "kaleido_sunburst.jpg", "kaleido_frost.jpg", "kaleido_berries.jpg",
          "kaleido_lagoon.jpg"}},
        {Family::Geometric,
         {"pattern_retro_truchet.jpg", "pattern_neon_truchet.jpg", "pattern_bauhaus_primary.jpg",
          "pattern_bauhaus_pastel.jpg", "pattern_honeycomb.jpg", "pattern_triangles.jpg"}},
        {Family::NightSky,
         {"night_aurora_lake.jpg", "night_milky_way.jpg", "night_moonlit_hills.jpg", "night_violet_nebula.jpg",
          "night_shooting_stars.jpg"}},
        {Family::Marbling,
         {"marble_ocean.jpg", "marble_sunset.jpg", "marble_gold_vein.jpg", "marble_mint.jpg", "marble_plum.jpg"}},
    };
    return families;
}

}  // namespace

const std::vector<PictureSpec>& PictureList::All() {
    // The tutorial cat, then the families taken in turns, so that any prefix of the list shows
    // every family as early as possible.
    static const std::vector<PictureSpec> all = [] {
        // The cat is placed by hand because Families() has no entry for it.
        std::vector<PictureSpec> list{{"fantasy_cat.jpg", Family::Cat, 0}};
        // Round 0 takes the first id of each family, from mountain_dawn.jpg to marble_ocean.jpg,
        // round 1 the second ids, starting with mountain_sunset_peaks.jpg, and so on.
        for (size_t round = 0;; ++round) {
            bool any = false;
            for (const auto& family : Families()) {
                // A family that has run out is passed over: the five kaleidoscope ids end with
                // round 4, while the seven mountain ids last until round 6.
                if (round >= family.ids.size()) continue;
                list.push_back({family.ids[round], family.family, static_cast<int>(round)});
                any = true;
            }
            // This is the only way out of the loop. Round 7 adds nothing, since the longest list
            // has seven ids.
            if (!any) break;
        }
        return list;
    }();
    return all;
}

const char* PictureList::FamilyName(Family family) {
    switch (family) {
        case Family::Mountains: return "mountains";
        case Family::NightSky: return "night sky";
        case Family::Fractal: return "fractal";
        case Family::StainedGlass: return "stained glass";
        case Family::FlowField: return "flow field";
        case Family::Kaleidoscope: return "kaleidoscope";
        case Family::Geometric: return "geometric";
        case Family::Marbling: return "marbling";
        case Family::Cat: return "cat";
        case Family::Photo: return "photo";
    }
    // Reached only when the value matches none of the enumerators, as every one of them returns
    // above.
    return "unknown";
}

void PictureList::Paint(const PictureSpec& spec, Image& image) {
    // The seed comes from the id alone, so renaming a picture changes what its painter is seeded
    // with even if the variant stays the same.
    const uint64_t seed = SeedFrom(spec.id.c_str());
    switch (spec.family) {
        case Family::Mountains: return MountainPainter::Paint(image, spec.variant, seed);
        case Family::NightSky: return NightSkyPainter::Paint(image, spec.variant, seed);
        case Family::Fractal: return FractalPainter::Paint(image, spec.variant, seed);
        case Family::StainedGlass: return StainedGlassPainter::Paint(image, spec.variant, seed);
        case Family::FlowField: return FlowFieldPainter::Paint(image, spec.variant, seed);
        case Family::Kaleidoscope: return KaleidoscopePainter::Paint(image, spec.variant, seed);
        case Family::Geometric: return GeometricPainter::Paint(image, spec.variant, seed);
        case Family::Marbling: return MarblingPainter::Paint(image, spec.variant, seed);
        case Family::Cat: return CatPainter::Paint(image, spec.variant, seed);
        case Family::Photo: throw std::logic_error("photos are read from their files, not painted");
    }
    throw std::logic_error("unknown picture family");
}

std::vector<PictureSpec> PictureList::WithPhotos(const std::vector<PictureSpec>& photos) {
    const std::vector<PictureSpec>& generated = All();
    std::vector<PictureSpec> list;
    list.reserve(generated.size() + photos.size());
    size_t g = 0, p = 0;
    // The first generated picture goes in before the pairs are counted, so the first photo lands
    // in fourth place.
    if (!generated.empty()) list.push_back(generated[g++]);
    // With generated pictures G0 to G4 and photos P0 and P1 the result is G0, G1, G2, P0, G3, G4,
    // P1. Once either list is used up, the rest of the other follows in its own order.
    while (g < generated.size() || p < photos.size()) {
        for (int k = 0; k < 2 && g < generated.size(); ++k) list.push_back(generated[g++]);
        if (p < photos.size()) list.push_back(photos[p++]);
    }
    return list;
}

}  // namespace jigsaw::tools
