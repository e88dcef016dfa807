/*
 * These tests check the row builder and the tap router on entries made in memory, with no scene,
 * store or catalogue. One group follows the rows from pictures to the final list: featured entries
 * are split off, the rest is cut into rows, and collection rows are put in at fixed intervals. The
 * other group feeds the router one entry at a time and compares the route it returns. Both work
 * from tables of cases, so a new rule is mostly a new line in a table.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "menus/list/PuzzleListRows.h"
#include "menus/list/PuzzleRoute.h"

namespace jigsaw {
namespace {

// The same text serves as both string arguments, and the entry starts unlocked, so a test can
// recognise an entry by its name alone.
PuzzleModel::ModelPtr Entry(const std::string& name, TextureType type = TextureType::Puzzle) {
    return std::make_shared<TextureModel>(name, name, 0, true, type, false);
}

// Names count from 0: prefix "p" and n = 3 give p0, p1 and p2, so the digit in a name is also its
// place in the list.
PuzzleModel::ModelList Entries(const char* prefix, int n, TextureType type = TextureType::Puzzle) {
    PuzzleModel::ModelList list;
    for (int i = 0; i < n; ++i) list.push_back(Entry(fmt::format("{}{}", prefix, i), type));
    return list;
}

// A collection lands at k * freq only while that index is below the rows plus the collections
// already put in. With 9 rows and freq 4, index 4 is below 9 and index 8 is below 10, but 12 is
// not below 11, so the result is {4, 8}, even though more collections are left.
TEST(PuzzleListRowsTest, CollectionsLandEveryFreqRowsWhileBelowTheGrowingCount) {
    struct Case {
        int rows, collections, freq;
        std::string feature;
        std::vector<int> indices;
    };
    const Case cases[] = {
        {20, 12, 3, "", {3, 6, 9, 12, 15, 18, 21, 24, 27}},  // the 10th would land at 30 of 29 rows
        {9, 5, 4, "", {4, 8}},
        {9, 5, 4, "c0", {4, 8}},  // the featured collection is never repeated; the next takes its place
        {3, 4, 4, "", {}},        // past the end: none
        {20, 3, 0, "", {}},       // no frequency: nothing stacked on top
        {0, 3, 1, "", {}},
    };
    for (const Case& c : cases) {
        const PuzzleModel::ModelList collections = Entries("c", c.collections, TextureType::Collection);
        std::vector<PuzzleModel::ModelPtr> inserted;
        // The indices refer to the finished list, counting the collections inserted before, and
        // the same call hands back the chosen collections through its last argument.
        EXPECT_EQ(PuzzleListRows::CollectionInsertionIndices(c.rows, collections, c.freq, c.feature, &inserted), c.indices)
            << c.rows << " rows, freq " << c.freq << ", feature " << c.feature;
        for (const auto& m : inserted) EXPECT_NE(m->Name, c.feature);
    }
}

// Traces the whole build: 15 pictures in rows of two make 8 rows, the last with one picture, and
// the featured row makes 9. Four of the five collections can be used, since c1 is featured, but
// index 12 is not below 9 + 3, so three go in and 12 rows result.
TEST(PuzzleListRowsTest, MixedInRowsSitAtTheirIndicesAndTheOtherRowsKeepTheirOrder) {
    PuzzleListContent content;
    content.featured = Entries("f", 2);
    content.standard = Entries("p", 15);  // 8 rows of 2
    PuzzleScrollModels rows = PuzzleListRows::Build(content, 2, false);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0]->CachedType, PuzzleScrollModelType::Featured);
    EXPECT_EQ(rows.back()->TextureModels.size(), 1u);  // the last row is shorter
    const PuzzleModel::ModelList collections = Entries("c", 5, TextureType::Collection);
    const PuzzleScrollModels mixed = PuzzleListRows::MixInCollections(rows, collections, 3, "c1");
    ASSERT_EQ(mixed.size(), 12u);
    std::vector<std::string> shown;
    for (const auto& row : mixed) {
        const bool collection = row->CachedType == PuzzleScrollModelType::Collections;
        // A plus sign marks a picture row by its first picture, so that one list of strings shows
        // both the order of the picture rows and where the collections sit between them.
        shown.push_back(collection ? row->TextureModels[0]->Name : row->TextureModels[0]->Name + "+");
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"f0+", "p0+", "p2+", "c0", "p4+", "p6+", "c2", "p8+", "p10+", "c3",
                                               "p12+", "p14+"}));
}

// The featured list follows the order of the names, p4 before p1, not that of the catalogue. The
// name "gone" matches no entry and is skipped without leaving a gap, and the rest keeps p0, p2,
// p3, p5.
TEST(PuzzleListRowsTest, FeaturedFollowTheStoredOrderAndLeaveTheRestInCatalogueOrder) {
    const PuzzleModel::ModelList all = Entries("p", 6);
    PuzzleModel::ModelList featured;
    const PuzzleModel::ModelList rest = PuzzleListRows::SplitFeatured(all, {"p4", "gone", "p1"}, featured);
    ASSERT_EQ(featured.size(), 2u);
    EXPECT_EQ(featured[0]->Name, "p4");
    EXPECT_EQ(featured[1]->Name, "p1");
    ASSERT_EQ(rest.size(), 4u);
    EXPECT_EQ(rest[0]->Name, "p0");
    EXPECT_EQ(rest[3]->Name, "p5");
}

TEST(PuzzleRouteTest, TapLeadsByLockProgressAndListKind) {
    // The lock decides first, then the kind of entry. For an unlocked picture, resuming needs both
    // a stored difficulty and progress from 1 to 99; 100 counts as finished and starts a new game,
    // as does progress with difficulty 0.
    struct Case {
        const char* what;
        TextureType type;
        bool unlocked;
        int d, progress;
        MenuListType mode;
        bool collectionsOnMain;
        PuzzleRoute route;
    };
    using M = MenuListType;
    using R = PuzzleRoute;
    const Case cases[] = {
        {"locked picture", TextureType::Puzzle, false, 0, 0, M::All, false, R::UnlockPuzzle},
        {"locked picture in a category", TextureType::Puzzle, false, 0, 0, M::CategoriesDetail, false, R::UnlockPuzzle},
        {"in progress", TextureType::Puzzle, true, 6, 45, M::All, false, R::ResumeOrRestart},
        {"in progress at 1", TextureType::Puzzle, true, 4, 1, M::My, false, R::ResumeOrRestart},
        {"in progress at 99", TextureType::Puzzle, true, 4, 99, M::CollectionsDetail, false, R::ResumeOrRestart},
        {"progress without a stored difficulty", TextureType::Puzzle, true, 0, 45, M::All, false, R::NewGame},
        {"finished", TextureType::Puzzle, true, 6, 100, M::All, false, R::NewGame},
        {"never started", TextureType::Puzzle, true, 0, 0, M::All, false, R::NewGame},
        {"collection in the main list", TextureType::Collection, true, 0, 0, M::All, true, R::CollectionDetails},
        {"locked collection in the main list", TextureType::Collection, false, 0, 0, M::All, true, R::UnlockCollection},
        {"category", TextureType::Category, true, 0, 0, M::Categories, false, R::CategoryDetails},
        {"collection", TextureType::Collection, true, 0, 0, M::Collections, false, R::CollectionDetails},
        {"locked collection", TextureType::Collection, false, 0, 0, M::Collections, false, R::UnlockCollection},
    };
    for (const Case& c : cases) {
        TextureModel entry("x", "x", 0, c.unlocked, c.type, false);
        // Progress is set on the entry itself, while the difficulty goes to the router as an
        // argument, so the case with progress but no difficulty can be built here.
        entry.Progress = c.progress;
        EXPECT_EQ(RouteFor(entry, c.mode, c.d, c.collectionsOnMain), c.route) << c.what;
    }
}

}  // namespace
}  // namespace jigsaw
