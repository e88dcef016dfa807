/*
 * Checks which pictures are featured on a given day and that the choice is stored and reused until
 * the date changes. The day is passed in as text, so a test moves to tomorrow by changing a
 * string.
 */
#include <gtest/gtest.h>

#include "content/special/SpecialPieceController.h"
#include "menus/list/FeaturedSection.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

class FeaturedSectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 6; ++i) all.push_back(std::make_shared<TextureModel>("p" + std::to_string(i), "", 0, true, false));
        all[0]->IsUnlocked = false;  // locked pictures are never featured
        all[2]->Progress = 30;       // nor started ones
    }
    std::vector<std::string> Pick(std::string_view day, bool enabled = true) {
        return FeaturedSection::GetDailyFeaturedTextures(all, enabled, day);
    }
    test::ScopedMainStore store;
    PuzzleModel::ModelList all;
};

TEST_F(FeaturedSectionTest, OnePairPerDayKeptEvenAfterStartingOne) {
    // p0 is locked and p2 is started, which leaves p1, p3, p4 and p5; the first two make the pair.
    const std::vector<std::string> pair{"p1", "p3"};
    EXPECT_EQ(Pick("26-12-25"), pair);
    EXPECT_TRUE(SpecialPieceController::ShowAutoMessage);
    // Starting p1 would rule it out of a new pick, but the day's stored pair wins. On the 26th p1
    // is out, so the pair becomes p3 and p4.
    all[1]->Progress = 12;
    EXPECT_EQ(Pick("26-12-25"), pair);
    EXPECT_FALSE(SpecialPieceController::ShowAutoMessage);
    store.Reopen();  // and after a restart on the same day
    EXPECT_EQ(Pick("26-12-25"), pair);

    EXPECT_EQ(Pick("26-12-26"), (std::vector<std::string>{"p3", "p4"}));
    EXPECT_TRUE(SpecialPieceController::ShowAutoMessage);
    EXPECT_EQ(store.Store().GetString(FeaturedSection::DATE_KEY), "26-12-26");
    EXPECT_EQ(store.Store().GetString(FeaturedSection::TEXTURES_KEY), R"(["p3","p4"])");
}

TEST_F(FeaturedSectionTest, FeatureOffStoresAnEmptyArrayForTheDay) {
    EXPECT_TRUE(Pick("26-12-25", false).empty());
    EXPECT_EQ(store.Store().GetString(FeaturedSection::TEXTURES_KEY), "[]");
    // The empty day stands; it is not picked again until tomorrow.
    EXPECT_TRUE(Pick("26-12-25", true).empty());
    EXPECT_EQ(Pick("26-12-26", true).size(), 2u);
}

TEST_F(FeaturedSectionTest, ABrokenStoredValueGivesNoFeaturedPictures) {
    store.Store().SetString(FeaturedSection::DATE_KEY, "26-12-25");
    store.Store().SetString(FeaturedSection::TEXTURES_KEY, "{not json");
    // The stored date matches, so the broken text is read and gives an empty list, with no new
    // pick in its place.
    EXPECT_TRUE(Pick("26-12-25").empty());
}

}  // namespace
}  // namespace jigsaw
