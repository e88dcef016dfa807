// What each sub-tab of "my puzzles" lists, from the catalogue in its order: started or finished
// puzzles, those in progress (1 to 99 %), the finished ones (100 %), and the owned collections.
#pragma once

#include "content/catalogue/PuzzleModel.h"
#include "menus/my/MyPuzzleListType.h"

namespace jigsaw {

class MyPuzzleLists {
public:
    // The puzzles of a puzzle sub-tab; MyCollections lists no puzzles (the collections panel shows it).
    static PuzzleModel::ModelList Puzzles(PuzzleModel& model, MyPuzzleListType type);
    // A collection is owned when none of its puzzles is locked for coins (firstBuild) or locked at
    // all (a refresh), so a collection of advert-locked pictures counts only at the first build.
    static PuzzleModel::ModelList OwnedCollections(PuzzleModel& model, bool firstBuild);
};

}  // namespace jigsaw
