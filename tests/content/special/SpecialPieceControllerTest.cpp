/*
 * Checks how the state of a picture's special piece is worked out from stored integers, and how it
 * is saved, selected, cleared and reported. A puzzle or picture name plus _SPP holds the chosen
 * piece index, or -1 once found; the picture name plus _SPP_C holds -1 once it was found at some
 * difficulty. The selected record is kept apart from these, as JSON under SPP_S. Several tests
 * reopen the store before reading, to show that the values were really written out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/catalogue/TextureModel.h"
#include "content/special/SpecialPieceController.h"
#include "content/store/UserDataStorage.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

using S = SpecialPieceController;
using State = SpecialPuzzlePieceState;

// GoogleTest builds a new fixture for each test, so the store is set up before the body runs and
// released after it.
class SpecialPieceControllerTest : public ::testing::Test {
protected:
    test::ScopedMainStore main;
};

TEST_F(SpecialPieceControllerTest, OnlyQualifyingPicturesHaveASpecialPiece) {
    // The feature flag must be on in both cases. After that a daily picture depends on daily alone
    // and another picture on config alone: the first row qualifies with config off, the fourth
    // with daily off.
    struct Case {
        bool feature, daily, isDaily, config;
        State expected;
    };
    const Case cases[] = {
        {true, true, true, false, State::NotStarted},   {true, false, true, true, State::None},
        {false, true, true, true, State::None},         {true, false, false, true, State::NotStarted},
        {true, true, false, false, State::None},        {false, true, false, true, State::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.feature << c.daily << c.isDaily << c.config);
        const SpecialPieceData d = S::GetData(c.feature, c.daily, c.isDaily, c.config, "Puzzle_a.jpg_6x6", "a.jpg");
        EXPECT_EQ(d.State, c.expected);
        // The name is filled in even when the state is None.
        EXPECT_EQ(d.PuzzleName, "Puzzle_a.jpg_6x6");
    }
}

TEST_F(SpecialPieceControllerTest, StoredKeysGiveTheState) {
    // Each call reads the store again, so one lambda can follow the state through the changes
    // below.
    const auto state = [] { return S::GetData(true, true, false, true, "Puzzle_a.jpg_6x6", "a.jpg"); };
    EXPECT_EQ(state().State, State::NotStarted);

    S::Save({"Puzzle_a.jpg_6x6", State::NotCompleted, 12});
    EXPECT_EQ(main.Store().GetInt("Puzzle_a.jpg_6x6_SPP", 0), 12);
    EXPECT_EQ(state().State, State::NotCompleted);
    EXPECT_EQ(state().PuzzleIndex, 12);

    S::SaveComplete("Puzzle_a.jpg_6x6", "a.jpg");
    main.Reopen();  // flushed at once
    // The default of 0 differs from the -1 marker, so a missing key fails here too.
    EXPECT_EQ(main.Store().GetInt("Puzzle_a.jpg_6x6_SPP", 0), -1);
    EXPECT_EQ(main.Store().GetInt("a.jpg_SPP_C", 0), -1);
    EXPECT_EQ(state().State, State::Completed);
    // Found at one difficulty means found at every difficulty.
    EXPECT_EQ(S::GetData(true, true, false, true, "Puzzle_a.jpg_10x10", "a.jpg").State, State::Completed);

    main.Store().DeleteKey("a.jpg_SPP_C");
    EXPECT_EQ(state().State, State::Completed);  // the index key alone still says found
}

TEST_F(SpecialPieceControllerTest, SelectedRecordRoundTripsThroughTheStore) {
    EXPECT_FALSE(S::LoadSelected().has_value());
    // Saving an empty optional must not leave a key behind that a later load would have to parse.
    S::SaveSelected(std::optional<SpecialPieceData>{});
    EXPECT_FALSE(main.Store().HasKey("SPP_S"));

    const SpecialPieceData record{"Puzzle_b.jpg_8x8", State::NotCompleted, 40};
    S::SaveSelected(record);
    main.Reopen();
    // The whole text is compared, so the field names, their order and the numeric state, 2 for
    // NotCompleted, all belong to the saved format.
    EXPECT_EQ(main.Store().GetString("SPP_S"), R"({"PuzzleName":"Puzzle_b.jpg_8x8","State":2,"PuzzleIndex":40})");
    ASSERT_TRUE(S::LoadSelected().has_value());
    EXPECT_EQ(*S::LoadSelected(), record);

    // Each value overwrites the good record saved above, so a load that fails to parse must give
    // no record, not an earlier one.
    for (const char* bad : {"", "{", "[]", R"({"State": 9})", R"({"PuzzleIndex": "x"})"}) {
        SCOPED_TRACE(bad);
        main.Store().SetString("SPP_S", bad);
        EXPECT_FALSE(S::LoadSelected().has_value());
    }
}

TEST_F(SpecialPieceControllerTest, ChoosingAPictureStoresItsRecordUnderItsName) {
    UserDataStorage::SetSpecialPiece(true);
    TextureModel picture("c.jpg", "c.jpg", 0, true, true);
    S::SaveSelected(picture);
    // No index is stored under c.jpg yet, hence NotStarted with index 0. The 5 stored next turns
    // the same call into NotCompleted with index 5.
    EXPECT_EQ(*S::LoadSelected(), (SpecialPieceData{"c.jpg", State::NotStarted, 0}));
    main.Store().SetInt("c.jpg_SPP", 5);  // the board chose a piece under the picture's name
    S::SaveSelected(picture);
    EXPECT_EQ(*S::LoadSelected(), (SpecialPieceData{"c.jpg", State::NotCompleted, 5}));

    TextureModel daily("d.jpg", "d.jpg", 0, true, false);
    daily.IsDaily = true;
    S::UpdateState(daily, "d.jpg");
    // The model holds the state as a plain number: 0 for a picture that does not qualify, 1 for
    // one that does but has no piece chosen yet.
    EXPECT_EQ(daily.SpecialPuzzlePieceState, 0);  // the daily flag is off
    UserDataStorage::SetDailyPuzzleHasSpecialPiece(true);
    S::UpdateState(daily, "d.jpg");
    EXPECT_EQ(daily.SpecialPuzzlePieceState, 1);
}

TEST_F(SpecialPieceControllerTest, PuzzleNameAndClear) {
    TextureModel picture("e.jpg", "e.jpg", 0, true, true);
    EXPECT_EQ(S::PuzzleName(picture), "e.jpg");
    // A stored difficulty of 0 counts as none, so the bare picture name is still used; 12 gives
    // the 12x12 puzzle name.
    main.Store().SetInt("e.jpg_current_diff", 0);
    EXPECT_EQ(S::PuzzleName(picture), "e.jpg");
    main.Store().SetInt("e.jpg_current_diff", 12);
    EXPECT_EQ(S::PuzzleName(picture), "Puzzle_e.jpg_12x12");

    main.Store().SetString("SELECTED_SPRITE", "e.jpg");
    main.Store().SetInt("e.jpg_SPP", 3);
    main.Store().SetInt("Puzzle_e.jpg_12x12_SPP", 7);
    main.Store().SetInt("e.jpg_SPP_C", -1);
    // Both index keys have to go: one left under the bare picture name would still read as a
    // chosen piece.
    S::Clear("Puzzle_e.jpg_12x12");
    main.Reopen();
    EXPECT_FALSE(main.Store().HasKey("Puzzle_e.jpg_12x12_SPP"));
    EXPECT_FALSE(main.Store().HasKey("e.jpg_SPP"));
    EXPECT_TRUE(main.Store().HasKey("e.jpg_SPP_C"));  // found stays found

    main.Store().SetString("SELECTED_SPRITE", "");
    // This is the key an empty name would form with the suffix, so it shows whether Clear tried to
    // delete it.
    main.Store().SetInt("_SPP", 1);
    S::Clear("");  // an empty name deletes nothing
    EXPECT_TRUE(main.Store().HasKey("_SPP"));
}

TEST_F(SpecialPieceControllerTest, TrackOperationsCarryTheDifficultyAndThePicture) {
    // The picture is kept as a copy, since the handler receives it only by reference.
    struct Sent {
        SpecialPieceTrackEvent event;
        int difficulty;
        std::string picture;
    };
    std::vector<Sent> sent;
    S::SetTrackHandler([&](SpecialPieceTrackEvent e, int d, const std::string& p) { sent.push_back({e, d, p}); });
    // Sent before either key is set, to catch the defaults: difficulty 4 and an empty picture
    // name.
    S::TrackEventSpecialPieceScreen();
    main.Store().SetInt("SELECTED_DIFFICULT", 8);
    main.Store().SetString("SELECTED_SPRITE", "f.jpg");
    S::TrackEventSpecialPieceBtnClaim();
    S::TrackEventSpecialPieceBtnClaim2x();
    S::TrackEventSpecialPieceActionFound();
    // The handler captures a local vector by reference, so it must be removed before the test
    // ends. Doing it ahead of the ASSERT covers the early return as well.
    S::SetTrackHandler(nullptr);
    S::TrackEventSpecialPieceScreen();  // no handler: dropped
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].event, SpecialPieceTrackEvent::Screen);
    EXPECT_EQ(sent[0].difficulty, 4);
    EXPECT_EQ(sent[0].picture, "");
    EXPECT_EQ(sent[1].event, SpecialPieceTrackEvent::BtnClaim);
    EXPECT_EQ(sent[2].event, SpecialPieceTrackEvent::BtnClaim2x);
    EXPECT_EQ(sent[3].event, SpecialPieceTrackEvent::ActionFound);
    EXPECT_EQ(sent[3].difficulty, 8);
    EXPECT_EQ(sent[3].picture, "f.jpg");
}

}  // namespace
}  // namespace jigsaw
