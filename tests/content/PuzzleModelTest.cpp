/*
 * Exercises the picture catalogue from JSON text to the lists the game shows. Use parses up to
 * four configs into shared descriptors, Played and direct store writes lay down the player's saved
 * state, and Build makes a model that merges the two. The tests then compare names, order, unlock
 * state and progress. Saved state has to be written before Build, or be followed by UpdatePuzzle,
 * for the model to reflect it. The store lasts for the whole test, so a second Build sees what the
 * first one wrote, including the StartSeed key that decides whether a build counts as the first
 * day.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/catalogue/PuzzleModel.h"
#include "content/config/ConfigJson.h"
#include "content/store/UserDataStorage.h"
#include "core/EventDispatchController.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

// The digits are year, month and day. Adding 1 gives the next calendar day only because this day
// is not the last of its month.
constexpr int kToday = 20261223;

// {"textures": [{"id": "p0.jpg"}, ...]} with count pictures named prefix0.jpg, prefix1.jpg, ...
std::string PictureList(const std::string& prefix, int count, int state = 0) {
    // PictureList("p", 2) gives p0.jpg and p1.jpg, both with state 0. A count of 0 gives an empty
    // textures array, which is still valid JSON.
    std::string entries;
    for (int i = 0; i < count; ++i)
        entries += fmt::format("{}{{\"id\": \"{}{}.jpg\", \"state\": {}}}", i ? ", " : "", prefix, i, state);
    return "{\"textures\": [" + entries + "]}";
}

// Keeps list order and duplicates, so comparing two results checks the order as well as the
// contents.
std::vector<std::string> Names(const PuzzleModel::ModelList& list) {
    std::vector<std::string> names;
    for (const auto& m : list) names.push_back(m->Name);
    return names;
}

// Holds one scoped store and the current descriptors. GoogleTest makes a new fixture object for
// each test, so neither is carried from one test to the next.
class PuzzleModelTest : public ::testing::Test {
protected:
    // The seed is a static and would leak between tests. Clearing it on both sides also protects
    // this test from a value set elsewhere, and later suites from this one.
    void SetUp() override { UserDataStorage::FirstUserConfigRandomSeed.clear(); }
    void TearDown() override { UserDataStorage::FirstUserConfigRandomSeed.clear(); }

    void Use(const std::string& puzzles, const std::string& firstPage = "{}", const std::string& categories = "{}",
             const std::string& collections = "{}") {
        // A fresh object replaces the old descriptors, so a second Use in the same test affects
        // only models built after it.
        auto d = std::make_shared<CatalogueDescriptors>();
        d->SetData(ConfigJson::TryDeserialize<RemotePuzzleTexturesConfig>(puzzles),
                   ConfigJson::TryDeserialize<RemotePuzzleTexturesConfig>(firstPage),
                   ConfigJson::TryDeserialize<RemoteCategoriesTexturesConfig>(categories),
                   ConfigJson::TryDeserialize<RemoteCollectionsTexturesConfig>(collections));
        descriptors = d;
    }
    // A fresh process's catalogue built on the given day.
    std::unique_ptr<PuzzleModel> Build(int dateSeed = kToday) {
        auto model = std::make_unique<PuzzleModel>(descriptors);
        model->UpdatePuzzlesData(dateSeed);
        return model;
    }
    // Writes the two keys that together describe a started picture: the current grid size, and the
    // progress stored for that grid. Played("started.jpg", 6, 40) sets started.jpg_current_diff to
    // 6 and Puzzle_started.jpg_6x6_progress to 40. A model that is already built needs
    // UpdatePuzzle to pick this up.
    void Played(const std::string& id, int diff, int progress) {
        main.Store().SetInt(id + "_current_diff", diff);
        main.Store().SetInt(fmt::format("Puzzle_{}_{}x{}_progress", id, diff, diff), progress);
    }

    test::ScopedMainStore main;
    std::shared_ptr<const CatalogueDescriptors> descriptors;
};

TEST_F(PuzzleModelTest, AvailabilityStatesUnlockMarksAndStartedPictures) {
    Use(R"({"textures": [{"id": "s0.jpg", "state": 0}, {"id": "s1.jpg", "state": 1}, {"id": "s2.jpg", "state": 2},
        {"id": "s3.jpg", "state": 3}, {"id": "s4.jpg", "state": 4}, {"id": "s5.jpg", "state": 5},
        {"id": "s7.jpg", "state": 7}, {"id": "marked.jpg", "state": 4}, {"id": "started.jpg", "state": 4}]})");
    // Both of these pictures have state 4, which is locked by itself (see s4.jpg). One is opened
    // by a saved mark and the other by progress alone.
    main.Store().SetInt("TextureStorage_marked.jpg_Unlocked", 1);
    Played("started.jpg", 6, 40);
    const auto model = Build();
    const struct {
        const char* name;
        bool open;
        int state;
    } expected[] = {{"s0.jpg", true, 0},  {"s1.jpg", false, 1}, {"s2.jpg", true, 2},
                    {"s3.jpg", true, 3},  {"s4.jpg", false, 4}, {"s5.jpg", true, 5},
                    {"s7.jpg", false, 7}, {"marked.jpg", true, 4}, {"started.jpg", true, 4}};
    // State keeps the configured number even where a mark or progress has opened the picture, so
    // marked.jpg is unlocked and still reports 4.
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const auto m = model->FindByName(e.name);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->IsUnlocked, e.open);
        EXPECT_EQ(m->State, e.state);
        EXPECT_EQ(m->Title, e.name);
        EXPECT_EQ(m->Type, TextureType::Puzzle);
    }
    EXPECT_EQ(model->FindByName("started.jpg")->Progress, 40);
    EXPECT_EQ(main.Store().GetInt("TextureStorage_started.jpg_Unlocked"), 1);  // stays open for good
    // Building a model must not write marks for pictures that stay locked.
    EXPECT_FALSE(main.Store().HasKey("TextureStorage_s4.jpg_Unlocked"));
    EXPECT_EQ(model->FindByName("S0.jpg"), nullptr);  // names are case-sensitive
}

TEST_F(PuzzleModelTest, DailyOrderDependsOnlyOnTheDateOnceTheFirstDayHasPassed) {
    Use(PictureList("p", 20));
    // A StartSeed earlier than the build day means the first day is over, so the order comes from
    // the date passed to Build.
    main.Store().SetInt("StartSeed", 20261201);
    const auto first = Names(Build(kToday)->data);
    UserDataStorage::FirstUserConfigRandomSeed = "777";  // ignored after the first day
    const auto second = Names(Build(kToday)->data);
    EXPECT_EQ(first, second);
    EXPECT_NE(Names(Build(kToday + 1)->data), first);
    // Later builds leave the recorded first day alone; overwriting it would make each new day
    // count as a first day.
    EXPECT_EQ(main.Store().GetInt("StartSeed"), 20261201);

    std::vector<std::string> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> all = Names(Build(20261224)->data);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(sorted, all);  // a permutation of every picture
    EXPECT_EQ(first.size(), 20u);
}

TEST_F(PuzzleModelTest, OnTheFirstDayTheRemoteSeedOrdersTheList) {
    Use(PictureList("p", 20));
    // The order that seed 20230519 gives: a later day that happens to be that date.
    main.Store().SetInt("StartSeed", 20230101);
    // With the first day already past, the build date itself is the shuffle seed. This gives a
    // reference order for 20230519 without using the remote seed.
    const auto seeded = Names(Build(20230519)->data);
    // Without the key the next build is a first day again, and that build records its own date, as
    // the StartSeed check below shows.
    main.Store().DeleteKey("StartSeed");

    UserDataStorage::FirstUserConfigRandomSeed = "20230519";
    EXPECT_EQ(Names(Build(kToday)->data), seeded);
    EXPECT_EQ(main.Store().GetInt("StartSeed"), kToday);
    EXPECT_EQ(Names(Build(kToday)->data), seeded);  // still the first day
    // The remote seed is still set here, but one day later the date takes over again.
    EXPECT_NE(Names(Build(kToday + 1)->data), seeded);

    // A seed that is not a number counts as 0.
    main.Store().DeleteKey("StartSeed");
    UserDataStorage::FirstUserConfigRandomSeed = "0";
    // Reference order for seed 0, compared below with the order that unreadable seed text gives.
    const auto zero = Names(Build(kToday)->data);
    main.Store().DeleteKey("StartSeed");
    UserDataStorage::FirstUserConfigRandomSeed = "not a seed";
    EXPECT_EQ(Names(Build(kToday)->data), zero);
}

TEST_F(PuzzleModelTest, FirstPagePicturesLeadOnlyOnTheFirstDayWithoutARemoteSeed) {
    Use(PictureList("p", 10),
        R"({"textures": [{"id": "f1.jpg"}, {"id": "p3.jpg"}, {"id": "f0.jpg"}, {"id": "f1.jpg"}]})");
    UserDataStorage::SetFirstPageDataAvailable(true);
    auto model = Build();
    // Ten main pictures plus f1.jpg and f0.jpg make 12. p3.jpg is already in the main list and
    // moves to the front instead of being added, and the second f1.jpg is dropped.
    ASSERT_EQ(model->data.size(), 12u);
    EXPECT_EQ(Names(model->firstPageData), (std::vector<std::string>{"f1.jpg", "p3.jpg", "f0.jpg"}));
    EXPECT_EQ(Names(model->data).at(0), "f1.jpg");
    EXPECT_EQ(Names(model->data).at(1), "p3.jpg");
    EXPECT_EQ(Names(model->data).at(2), "f0.jpg");
    const auto names = Names(model->data);
    EXPECT_EQ(std::count(names.begin(), names.end(), "p3.jpg"), 1);

    struct Case {
        const char* what;
        bool flag;
        const char* remoteSeed;
        bool startSeedEarlier;
    };
    // Each row breaks exactly one of the three conditions: the flag is on, there is no remote
    // seed, and it is the first day.
    for (const Case c : {Case{"flag off", false, "", false}, Case{"remote seed", true, "20230519", false},
                         Case{"a later day", true, "", true}}) {
        SCOPED_TRACE(c.what);
        // The previous build recorded a StartSeed. Removing it makes the first day the starting
        // point of each row, so that only the row's own change counts.
        main.Store().DeleteKey("StartSeed");
        if (c.startSeedEarlier) main.Store().SetInt("StartSeed", 20261201);
        UserDataStorage::SetFirstPageDataAvailable(c.flag);
        UserDataStorage::FirstUserConfigRandomSeed = c.remoteSeed;
        model = Build();
        EXPECT_TRUE(model->firstPageData.empty());
        // f0.jpg and f1.jpg are then left out altogether, not just moved further down.
        EXPECT_EQ(model->data.size(), 10u);
    }
}

TEST_F(PuzzleModelTest, GroupListsAndTheirPictures) {
    Use(PictureList("p", 4),
        "{}",
        R"({"categories": [
            {"id": "sea", "category_name": "sea", "textures": [{"id": "p1.jpg"}, {"id": "only-cat.jpg"}]},
            {"id": "animals", "category_name": "Animals", "state": 4, "textures": [{"id": "p0.jpg"}]},
            {"id": "birds", "category_name": "birds", "textures": []}]})",
        R"({"collections": [
            {"id": "winter", "collection_name": "Winter", "state": 4,
             "textures": [{"id": "p2.jpg"}, {"id": "only-col.jpg"}, {"id": "p1.jpg"}]},
            {"id": "spring", "collection_name": "Spring", "textures": [{"id": "p3.jpg"}]}]})");
    auto model = Build();
    const auto mainOrder = Names(model->data);

    const auto& categories = model->GetCategoriesData();
    // The "All puzzles" entry comes from the model, not from the JSON, and stands first. The
    // others are in alphabetical order, although the JSON lists sea before animals and birds.
    EXPECT_EQ(Names(categories), (std::vector<std::string>{"All puzzles.jpg", "animals", "birds", "sea"}));
    EXPECT_EQ(categories[0]->Title, "All puzzles");
    EXPECT_TRUE(categories[0]->IsUnlocked);
    EXPECT_EQ(categories[0]->Type, TextureType::Category);
    EXPECT_FALSE(categories[1]->IsUnlocked);  // state 4 without a mark
    const auto& collections = model->GetCollectionsData();
    EXPECT_EQ(Names(collections), (std::vector<std::string>{"spring", "winter"}));  // reverse descriptor order
    EXPECT_EQ(collections[1]->Type, TextureType::Collection);
    EXPECT_EQ(model->GetCategoriesData().size(), 4u);  // built once

    // Pictures only in groups come after the shuffled main pictures, each once.
    auto names = Names(model->data);
    // mainOrder was taken before the group lists were requested and holds only the four main
    // pictures. Requesting the groups appended the rest without disturbing that order.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4), mainOrder);
    EXPECT_EQ(std::vector<std::string>(names.begin() + 4, names.end()),
              (std::vector<std::string>{"only-cat.jpg", "only-col.jpg"}));
    // The show-all list leaves out pictures that belong only to a group, even after they have
    // joined the main list.
    EXPECT_EQ(Names(model->GetDataForShowAll()), mainOrder);

    // The expected list is built by filtering the main list, since the shuffle decides whether
    // p1.jpg or p2.jpg comes first. only-col.jpg is last either way, although the JSON puts it in
    // the middle.
    std::vector<std::string> winter;  // in main-list order
    for (const auto& n : names)
        if (n == "p2.jpg" || n == "only-col.jpg" || n == "p1.jpg") winter.push_back(n);
    EXPECT_EQ(Names(model->GetDataByCollectionName("winter")), winter);
    EXPECT_TRUE(model->GetDataByCategoryName("missing").empty());

    Played("p2.jpg", 4, 100);
    // Reads the progress saved after Build into the existing model. At 100 the picture counts as
    // finished, one of the three in winter.
    model->UpdatePuzzle("p2.jpg");
    EXPECT_EQ(model->GetPuzzlesStateInCollection("winter"), "1/3");
    // Locked by hand so that UnlockCollection has a change to make; the event is expected once for
    // that change.
    model->FindByName("only-col.jpg")->IsUnlocked = false;
    int unlockedEvents = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&unlockedEvents};
    model->FindByName("only-col.jpg")->Unlocked.Add(&counter, &Counter::On);
    model->UnlockCollection("winter");
    EXPECT_TRUE(model->FindByName("only-col.jpg")->IsUnlocked);
    EXPECT_EQ(unlockedEvents, 1);
}

TEST_F(PuzzleModelTest, CollectionStateCountsFinishedPictures) {
    std::string textures;
    for (int i = 0; i < 12; ++i) textures += fmt::format("{}{{\"id\": \"k{}.jpg\"}}", i ? "," : "", i);
    Use("{}", "{}", "{}", R"({"collections": [{"id": "big", "textures": [)" + textures + "]}]}");
    // k0, k1 and k2 reach 100 and count as finished. k3 stops at 99 and does not, so the twelve
    // pictures give "3/12".
    for (int i = 0; i < 3; ++i) Played(fmt::format("k{}.jpg", i), 6, 100);
    Played("k3.jpg", 6, 99);
    auto model = Build();
    // Called for its effect: the main catalogue is empty here, and requesting the collections is
    // what brings their pictures into the model.
    model->GetCollectionsData();
    EXPECT_EQ(model->GetPuzzlesStateInCollection("big"), "3/12");
}

TEST_F(PuzzleModelTest, RandomUnfinishedPuzzleIsAlwaysInProgress) {
    Use(PictureList("p", 6));
    // Neither end counts as in progress: 100 is finished and 0 is not started. The other four
    // pictures have no saved progress, so there is nothing to pick and the result is null.
    Played("p0.jpg", 4, 100);
    Played("p1.jpg", 4, 0);
    auto model = Build();
    EXPECT_EQ(model->GetRandomUnfinishedPuzzle(), nullptr);
    Played("p2.jpg", 5, 1);
    Played("p3.jpg", 5, 99);
    model->UpdatePuzzle("p2.jpg");
    model->UpdatePuzzle("p3.jpg");
    std::set<std::string> seen;
    // The pick is random. With two candidates, 200 draws make it practically certain that both
    // turn up, while any other picture would show as an extra name in the set.
    for (int i = 0; i < 200; ++i) seen.insert(model->GetRandomUnfinishedPuzzle()->Name);
    EXPECT_EQ(seen, (std::set<std::string>{"p2.jpg", "p3.jpg"}));
}

TEST_F(PuzzleModelTest, NextPuzzlesOfferALockedPictureAndUnstartedOpenOnes) {
    Use(R"({"textures": [{"id": "open.jpg"}, {"id": "started.jpg"}, {"id": "done.jpg"}]})");
    Played("started.jpg", 4, 50);
    Played("done.jpg", 4, 100);
    auto model = Build();
    // With nothing locked in the catalogue, the offer shrinks to the single open picture that is
    // neither started nor finished.
    EXPECT_EQ(Names(model->FindNextPuzzles()), (std::vector<std::string>{"open.jpg"}));

    Use(R"({"textures": [{"id": "l1.jpg", "state": 4}, {"id": "l2.jpg", "state": 1}, {"id": "o1.jpg"},
        {"id": "o2.jpg"}, {"id": "o3.jpg"}, {"id": "started.jpg"}]})");
    // The new descriptors need a new model. The progress of started.jpg is still in the store, so
    // that picture remains excluded.
    model = Build();
    std::set<std::string> firstSeen;
    for (int i = 0; i < 200; ++i) {
        const auto next = Names(model->FindNextPuzzles());
        ASSERT_EQ(next.size(), 2u);
        const int locked = static_cast<int>(std::count_if(next.begin(), next.end(), [](const std::string& n) {
            return n == "l1.jpg" || n == "l2.jpg";
        }));
        EXPECT_EQ(locked, 1);
        EXPECT_EQ(std::count(next.begin(), next.end(), "started.jpg"), 0);
        EXPECT_NE(next[0], next[1]);
        // The first letter is enough to tell the kinds apart: "l" for the locked ids and "o" for
        // the open ones.
        firstSeen.insert(next[0].substr(0, 1));
    }
    EXPECT_EQ(firstSeen, (std::set<std::string>{"l", "o"}));  // either may come first
}

TEST_F(PuzzleModelTest, MergingSetsSpecialPieceStatesAndTellsTheItemViews) {
    EventDispatchController bus;
    // The bus has to be in place before Build, because building the model is what raises the
    // refresh event.
    EventDispatchController::SetInstance(&bus);
    int refreshes = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&refreshes};
    bus.OnUpdateSpecialPuzzlePieceIU.Add(&counter, &Counter::On);

    Use(R"({"textures": [{"id": "sp.jpg", "sp_piece": true}, {"id": "found.jpg", "sp_piece": true},
        {"id": "chosen.jpg", "sp_piece": true}, {"id": "plain.jpg"}]})");
    UserDataStorage::SetSpecialPiece(true);
    // The -1 under found.jpg_SPP_C leads to state 3. For chosen.jpg the key of its current 6x6
    // grid is used: 17 there gives state 2, and -1 later gives 3.
    main.Store().SetInt("found.jpg_SPP_C", -1);
    Played("chosen.jpg", 6, 10);
    main.Store().SetInt("Puzzle_chosen.jpg_6x6_SPP", 17);
    auto model = Build();
    // One refresh for the whole merge, not one for each of the three pictures with a special
    // piece.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(model->FindByName("sp.jpg")->SpecialPuzzlePieceState, 1);
    EXPECT_EQ(model->FindByName("found.jpg")->SpecialPuzzlePieceState, 3);
    EXPECT_EQ(model->FindByName("chosen.jpg")->SpecialPuzzlePieceState, 2);
    EXPECT_EQ(model->FindByName("plain.jpg")->SpecialPuzzlePieceState, 0);

    main.Store().SetInt("Puzzle_chosen.jpg_6x6_SPP", -1);
    model->UpdatePuzzle("chosen.jpg");
    EXPECT_EQ(model->FindByName("chosen.jpg")->SpecialPuzzlePieceState, 3);
    // The bus is a local, so the global pointer must be cleared before it goes out of scope. An
    // ASSERT that returned early would skip this line.
    EventDispatchController::SetInstance(nullptr);
}

TEST_F(PuzzleModelTest, LargeCatalogueQueriesAgreeWithAScanOfTheMainList) {
    // 3,000 pictures: one category of every other picture (most of the list), one of a few listed
    // backwards, and 40 collections of 6 with pictures of their own.
    constexpr int Pictures = 3000;
    // p7.jpg is listed twice, so the four entries name three pictures, in an order unlike the
    // list's.
    std::string half, few = R"({"id": "p2999.jpg"}, {"id": "p7.jpg"}, {"id": "p7.jpg"}, {"id": "p0.jpg"})";
    for (int i = 0; i < Pictures; i += 2) half += fmt::format("{}{{\"id\": \"p{}.jpg\"}}", i ? ", " : "", i);
    std::string collections;
    for (int c = 0; c < 40; ++c) {
        std::string members;
        // Collection c takes five ids 13 apart, starting at c * 97. For c = 1 these are 97, 110,
        // 123, 136 and 149; for c = 31 the start is 3007, which the remainder wraps to 7.
        for (int k = 0; k < 5; ++k) members += fmt::format("{{\"id\": \"p{}.jpg\"}}, ", (c * 97 + k * 13) % Pictures);
        members += fmt::format("{{\"id\": \"own{}.jpg\"}}", c);
        collections += fmt::format("{}{{\"id\": \"c{}\", \"textures\": [{}]}}", c ? ", " : "", c, members);
    }
    Use(PictureList("p", Pictures), "{}",
        R"({"categories": [{"id": "half", "textures": [)" + half + R"(]}, {"id": "few", "textures": [)" + few + "]}]}",
        R"({"collections": [)" + collections + "]}");
    auto model = Build();
    model->GetCategoriesData();
    ASSERT_EQ(model->GetCollectionsData().size(), 40u);
    // The 3,000 main pictures plus one own picture from each of the 40 collections; shared
    // pictures add nothing.
    ASSERT_EQ(model->data.size(), static_cast<size_t>(Pictures + 40));

    // What a scan of the main list gives: the group's pictures, each once, in main-list order.
    const auto scan = [&](const CatalogueDescriptors::Textures& group) {
        std::set<std::string> ids;
        for (const auto& e : group) ids.insert(e.Id);
        PuzzleModel::ModelList found;
        for (const auto& m : model->data)
            if (ids.contains(m->Name)) found.push_back(m);
        return found;
    };
    // The lists hold pointers, so equality here means the very same model objects, not just equal
    // names.
    EXPECT_EQ(model->GetDataByCategoryName("half"), scan(descriptors->GetTexturesByCategory("half")));
    EXPECT_EQ(Names(model->GetDataByCategoryName("few")).size(), 3u);
    EXPECT_EQ(model->GetDataByCategoryName("few"), scan(descriptors->GetTexturesByCategory("few")));
    for (int c = 0; c < 40; ++c) {
        const std::string id = fmt::format("c{}", c);
        EXPECT_EQ(model->GetDataByCollectionName(id), scan(descriptors->GetTexturesByCollection(id))) << id;
    }
    EXPECT_EQ(model->GetDataForShowAll().size(), static_cast<size_t>(Pictures));
    // ASSERT ends the test at the first wrong lookup instead of printing up to 3,040 failures.
    for (const auto& m : model->data) ASSERT_EQ(model->FindByName(m->Name), m) << m->Name;
    EXPECT_EQ(model->FindByName("p3000.jpg"), nullptr);

    // The lists are public and changed from outside in places: lookups follow them.
    auto extra = std::make_shared<TextureModel>("extra.jpg", "extra.jpg", 0, true, false);
    model->data.push_back(extra);
    EXPECT_EQ(model->FindByName("extra.jpg"), extra);
    // A lookup index that noticed only a changed size or changed end elements would miss this swap
    // and could hand back the wrong picture for a position.
    std::swap(model->data[10], model->data[20]);  // same length, same ends
    EXPECT_EQ(model->FindByName(model->data[10]->Name), model->data[10]);
    EXPECT_EQ(model->FindByName(model->data[20]->Name), model->data[20]);
    const auto kept = model->data.back();
    // The last element is still extra.jpg, as the swap did not touch the end. The list shrinks to
    // that one entry, and names from the old contents must no longer be found.
    model->data.assign({kept});
    EXPECT_EQ(model->FindByName("p0.jpg"), nullptr);
    EXPECT_EQ(model->FindByName("extra.jpg"), kept);
}

}  // namespace
}  // namespace jigsaw
