// What each kind of picture list holds, read from the catalogue: the lists of one build (or refresh)
// of a panel, with the title a detail list shows and the collection whose offer it computes. Every
// panel class (rows, row grid, cell grid) fills its lists here, so they all show the same pictures.
#pragma once

#include <string>

#include "content/catalogue/PuzzleModel.h"
#include "core/MenuListType.h"
#include "menus/list/PuzzleListRows.h"

namespace jigsaw {

struct PuzzleListFill {
    PuzzleListContent content;
    PuzzleModel::ModelList allCollections;  // mixed into the main list (first build only)
    PuzzleModel::ModelPtr featureCollection;  // the collection in the featured row, or none
    bool hasTitle = false;                  // a detail list: its title is the localised name of title
    bool collectionTitle = false;
    std::string title;
    bool hasOffer = false;  // a collection's list: the offer of offerCollection is worked out
    std::string offerCollection;

    // False (logged) for a kind outside the enum. A refresh (firstBuild false) leaves the main list and
    // the categories empty; the empty-list analytics go out as the lists are filled.
    static bool Fill(MenuListType type, bool firstBuild, PuzzleModel& model, PuzzleListFill& out);
};

}  // namespace jigsaw
