/*
 * Filters the catalogue into the lists behind the sub-tabs, keeping its order. Puzzles are picked
 * by progress, collections by the lock state of their pictures.
 */
#include "menus/my/MyPuzzleLists.h"

#include <algorithm>

#include "economy/coins/CoinUnlock.h"

namespace jigsaw {

namespace {

// The lists overlap: progress 45 is in MyPuzzles and InProgress, 100 in MyPuzzles and Finished,
// and 0 in none.
bool Lists(MyPuzzleListType type, int progress) {
    switch (type) {
        case MyPuzzleListType::MyPuzzles: return progress > 0;
        case MyPuzzleListType::InProgress: return progress >= 1 && progress <= 99;
        case MyPuzzleListType::Finished: return progress == 100;
        case MyPuzzleListType::MyCollections: return false;
    }
    return false;
}

}  // namespace

PuzzleModel::ModelList MyPuzzleLists::Puzzles(PuzzleModel& model, MyPuzzleListType type) {
    PuzzleModel::ModelList list;
    for (const PuzzleModel::ModelPtr& m : model.GetData())
        if (m && Lists(type, m->Progress)) list.push_back(m);
    return list;
}

PuzzleModel::ModelList MyPuzzleLists::OwnedCollections(PuzzleModel& model, bool firstBuild) {
    PuzzleModel::ModelList owned;
    for (const PuzzleModel::ModelPtr& collection : model.GetCollectionsData()) {
        if (!collection) continue;
        const PuzzleModel::ModelList pictures = model.GetDataByCollectionName(collection->Name);
        // One locked picture is enough to leave the collection out. A collection without pictures
        // counts as owned, since any_of is false for an empty range.
        const bool locked = std::any_of(pictures.begin(), pictures.end(), [firstBuild](const PuzzleModel::ModelPtr& p) {
            return p && (firstBuild ? CoinUnlock::IsLockedForCoins(*p) : CoinUnlock::IsLocked(*p));
        });
        if (!locked) owned.push_back(collection);
    }
    return owned;
}

}  // namespace jigsaw
