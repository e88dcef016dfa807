// How a picture list turns catalogue entries into rows: the featured pictures split off the main
// list, the rows in their fixed order, and the collections mixed into the main list every few rows.
// Each step is one pass over the entries, so a catalogue of many thousand pictures builds at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "menus/list/PuzzleScrollBaseModel.h"

namespace jigsaw {

struct PuzzleListContent {
    PuzzleModel::ModelList featured;
    PuzzleModel::ModelList standard;
    PuzzleModel::ModelList categories;
    PuzzleModel::ModelList collections;
};

class PuzzleListRows {
public:
    // featured: the entries of all named in names, in the order of names (unknown names dropped);
    // the rest of all, order kept, is returned.
    static PuzzleModel::ModelList SplitFeatured(const PuzzleModel::ModelList& all, const std::vector<std::string>& names,
                                                PuzzleModel::ModelList& featured);
    // One featured row (when there is any), a row per category, a row per collection, then the
    // standard entries in rows of rowsCount (collection detail rows when asked).
    static PuzzleScrollModels Build(const PuzzleListContent& content, int rowsCount, bool collectionDetailRows);
    // The final row index of each collection mixed in at every freq-th row of a list of rowCount rows:
    // k x freq for k = 1, 2, ... while below the growing count; the featured collection is left out.
    // freq <= 0 mixes nothing in (it would stack every collection on top of the list).
    static std::vector<int> CollectionInsertionIndices(int rowCount, const PuzzleModel::ModelList& collections, int freq,
                                                       std::string_view featureCollection,
                                                       std::vector<PuzzleModel::ModelPtr>* inserted = nullptr);
    static PuzzleScrollModels MixInCollections(PuzzleScrollModels rows, const PuzzleModel::ModelList& collections, int freq,
                                               std::string_view featureCollection);
};

}  // namespace jigsaw
