// Where a tap on a tile of a picture list leads.
#pragma once

#include <cstdint>

#include "content/catalogue/TextureModel.h"
#include "core/MenuListType.h"

namespace jigsaw {

enum class PuzzleRoute : std::int32_t {
    None,
    UnlockPuzzle,       // the unlock screen of a locked picture
    UnlockCollection,   // the unlock screen of a locked collection
    ResumeOrRestart,    // a game in progress: continue it or start anew
    NewGame,            // the difficulty panel
    CategoryDetails,    // the category's list
    CollectionDetails,  // the collection's list
};

// d: the difficulty the picture was last started at (0 = never); collectionsOnMainList: the main
// list mixes collections in.
PuzzleRoute RouteFor(const TextureModel& entry, MenuListType mode, int d, bool collectionsOnMainList);

}  // namespace jigsaw
