/*
 * Picks the destination of a tap through a chain of tests in which the first match wins, so their
 * order is part of the result.
 */
#include "menus/list/PuzzleRoute.h"

namespace jigsaw {

PuzzleRoute RouteFor(const TextureModel& entry, MenuListType mode, int d, bool collectionsOnMainList) {
    // This comes first because the tests below would treat a collection on the main list as a
    // picture.
    if (collectionsOnMainList && mode == MenuListType::All && entry.Type == TextureType::Collection)
        return entry.IsUnlocked ? PuzzleRoute::CollectionDetails : PuzzleRoute::UnlockCollection;
    // A finished picture (100) starts over through the difficulty panel.
    if (d > 0 && entry.Progress >= 1 && entry.Progress <= 99) return PuzzleRoute::ResumeOrRestart;
    // A locked picture already begun, say d = 2 and Progress = 40, has returned above and can
    // still be resumed.
    if (!entry.IsUnlocked) return mode == MenuListType::Collections ? PuzzleRoute::UnlockCollection : PuzzleRoute::UnlockPuzzle;
    if (mode == MenuListType::Collections) return PuzzleRoute::CollectionDetails;
    if (mode == MenuListType::Categories) return PuzzleRoute::CategoryDetails;
    return PuzzleRoute::NewGame;
}

}  // namespace jigsaw
