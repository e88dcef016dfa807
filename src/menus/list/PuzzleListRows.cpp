/*
 * Turns the filled lists into row models in separate steps: SplitFeatured parts the featured
 * pictures from the rest, Build cuts everything into rows, and MixInCollections weaves collection
 * rows into the result. The steps share no state. CollectionInsertionIndices works out the
 * positions on its own, and the merge follows them exactly.
 */
#include "menus/list/PuzzleListRows.h"

#include <algorithm>
#include <unordered_map>

namespace jigsaw {

PuzzleModel::ModelList PuzzleListRows::SplitFeatured(const PuzzleModel::ModelList& all,
                                                     const std::vector<std::string>& names,
                                                     PuzzleModel::ModelList& featured) {
    std::unordered_map<std::string_view, std::size_t> wanted;
    // The keys are views into names, which must stay unchanged while the map is in use. A repeated
    // name keeps its first index, so its later slot stays empty and is dropped.
    for (std::size_t i = 0; i < names.size(); ++i) wanted.emplace(names[i], i);
    // One slot per name restores the order of names whatever the catalogue order: names B, A with
    // entries A, C, B give featured B, A and rest C.
    std::vector<PuzzleModel::ModelPtr> found(names.size());
    PuzzleModel::ModelList rest;
    rest.reserve(all.size());
    for (const PuzzleModel::ModelPtr& m : all) {
        if (!m) continue;
        const auto it = wanted.find(m->Name);
        // Once a slot is filled, another entry of the same name goes to the rest, so no entry is
        // lost.
        if (it != wanted.end() && !found[it->second]) found[it->second] = m;
        else rest.push_back(m);
    }
    for (PuzzleModel::ModelPtr& m : found)
        if (m) featured.push_back(std::move(m));
    return rest;
}

PuzzleScrollModels PuzzleListRows::Build(const PuzzleListContent& content, int rowsCount, bool collectionDetailRows) {
    // A count of 0 would divide by zero in the reserve and keep the loop over the standard entries
    // from advancing.
    rowsCount = std::max(1, rowsCount);
    PuzzleScrollModels rows;
    // The division rounds up: 5 pictures in rows of 2 need (5 + 2 - 1) / 2 = 3 rows.
    rows.reserve(1 + content.categories.size() + content.collections.size() +
                 (content.standard.size() + static_cast<std::size_t>(rowsCount) - 1) / static_cast<std::size_t>(rowsCount));
    if (!content.featured.empty()) rows.push_back(std::make_shared<PuzzleScrollFeaturedModel>(content.featured));
    for (const PuzzleModel::ModelPtr& c : content.categories)
        rows.push_back(std::make_shared<PuzzleScrollCategoriesModel>(PuzzleModel::ModelList{c}));
    for (const PuzzleModel::ModelPtr& c : content.collections)
        rows.push_back(std::make_shared<PuzzleScrollCollectionsModel>(PuzzleModel::ModelList{c}));
    const std::size_t step = static_cast<std::size_t>(rowsCount);
    for (std::size_t i = 0; i < content.standard.size(); i += step) {
        const auto first = content.standard.begin() + static_cast<std::ptrdiff_t>(i);
        // The last row takes what is left: with 5 pictures in rows of 2, the row at i = 4 gets
        // min(2, 1) = 1.
        PuzzleModel::ModelList row(first, first + static_cast<std::ptrdiff_t>(std::min(step, content.standard.size() - i)));
        if (collectionDetailRows) rows.push_back(std::make_shared<PuzzleScrollCollectionDetailModel>(std::move(row)));
        else rows.push_back(std::make_shared<PuzzleScrollStandardModel>(std::move(row)));
    }
    return rows;
}

// Positions are those of the finished list. With 6 rows and freq 3, the first collection goes to 3
// (3 < 6, count now 7), the second to 6 (6 < 7, count now 8), and the third would need 9, so the
// result is 3, 6.
std::vector<int> PuzzleListRows::CollectionInsertionIndices(int rowCount, const PuzzleModel::ModelList& collections,
                                                            int freq, std::string_view featureCollection,
                                                            std::vector<PuzzleModel::ModelPtr>* inserted) {
    std::vector<int> indices;
    if (freq <= 0) return indices;
    int k = 1, count = rowCount;
    for (const PuzzleModel::ModelPtr& c : collections) {
        if (!c || c->Name == featureCollection) continue;
        // The product is taken in 64 bits so that it cannot overflow before the comparison; past
        // that test it is below count and fits an int again.
        const long long at = static_cast<long long>(k) * freq;
        if (at >= count) break;  // the count only grows by insertions, so no later one fits either
        indices.push_back(static_cast<int>(at));
        if (inserted != nullptr) inserted->push_back(c);
        ++count;
        // k moves on only after an insertion, so the skipped featured collection leaves no gap in
        // the spacing.
        ++k;
    }
    return indices;
}

PuzzleScrollModels PuzzleListRows::MixInCollections(PuzzleScrollModels rows, const PuzzleModel::ModelList& collections,
                                                    int freq, std::string_view featureCollection) {
    std::vector<PuzzleModel::ModelPtr> inserted;
    const std::vector<int> at =
        CollectionInsertionIndices(static_cast<int>(rows.size()), collections, freq, featureCollection, &inserted);
    if (at.empty()) return rows;
    // Indices rise, so a later insertion never shifts an earlier one: merge in one pass.
    PuzzleScrollModels merged;
    merged.reserve(rows.size() + at.size());
    std::size_t next = 0, source = 0;
    // i counts places in the merged list, the same numbering as at, so the two compare directly.
    // Each index lies below n, so all collections are placed and source stops exactly at the end
    // of rows.
    for (int i = 0, n = static_cast<int>(rows.size() + at.size()); i < n; ++i) {
        if (next < at.size() && at[next] == i) {
            merged.push_back(std::make_shared<PuzzleScrollCollectionsModel>(PuzzleModel::ModelList{inserted[next]}));
            ++next;
        } else {
            merged.push_back(std::move(rows[source++]));
        }
    }
    return merged;
}

}  // namespace jigsaw
