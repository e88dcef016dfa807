/*
 * Picks the row template for a model kind and checks the templates' sizes. The adapter validates
 * once when it takes the parameters and then asks TemplateFor for each row it estimates or builds.
 */
#include "menus/list/PuzzleViewsScrollParams.h"

#include <initializer_list>
#include <utility>

#include "platform/core/Log.h"

namespace jigsaw {

const PuzzleRowTemplate* PuzzleViewsScrollParams::TemplateFor(PuzzleScrollModelType type) const {
    const PuzzleRowTemplate* t = nullptr;
    switch (type) {
        case PuzzleScrollModelType::Standard: t = &standardPuzzlesRow; break;
        case PuzzleScrollModelType::Featured: t = &featuredSection; break;
        case PuzzleScrollModelType::Categories: t = &categoriesSection; break;
        case PuzzleScrollModelType::Collections: t = &collectionsSection; break;
        case PuzzleScrollModelType::CollectionDetail: t = &collectionDetailSection; break;
    }
    // A template without a build function counts as missing, so callers may call build on any
    // non-null result. The size is not checked here.
    return t != nullptr && t->build != nullptr ? t : nullptr;
}

// Goes on after a bad template, so one run logs them all. For example, 1080 x 0 is logged and
// makes the result false.
bool PuzzleViewsScrollParams::Validate(std::string_view listName) const {
    bool ok = true;
    for (const auto& [name, t] : {std::pair{"standard puzzles row", &standardPuzzlesRow},
                                  std::pair{"featured section", &featuredSection},
                                  std::pair{"categories section", &categoriesSection},
                                  std::pair{"collections section", &collectionsSection},
                                  std::pair{"collection detail section", &collectionDetailSection}}) {
        if (t->IsValid()) continue;
        Log::Error("{}: the {} template has no valid size ({} x {})", listName, name, t->width, t->height);
        ok = false;
    }
    return ok;
}

}  // namespace jigsaw
