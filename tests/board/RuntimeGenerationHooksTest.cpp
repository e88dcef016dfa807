// The generation entry of the game scene and what it tells the layers above: the continue or new
// choice, the started puzzle, the game start the ad scheduler counts, the rotation choice, and the
// last unlocked picture it forgets once the game is under way.
#include <gtest/gtest.h>

#include <string>

#include "board/RuntimeGeneration.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "gameplay/controller/PuzzleSceneFixture.h"

namespace jigsaw {
namespace {

class RuntimeGenerationHooksTest : public test::PuzzleSceneFixture {
protected:
    void SetUp() override {
        PuzzleSceneFixture::SetUp();
        // With the mode button the game keeps the stored entry state while it sets up.
        UserDataStorage::SetToggleListMenuItemEnabled(true);
        using Hooks = RuntimeGeneration::Hooks;
        Hooks::onContinueChosen = [this](int d, const std::string& p) { Record(continued, d, p); };
        Hooks::onNewChosen = [this](int d, const std::string& p) { Record(chosenNew, d, p); };
        Hooks::onPuzzleStarted = [this](int d, const std::string& p) { Record(started, d, p); };
        Hooks::onGameStartCounted = [this] { ++counted; };
    }
    void TearDown() override {
        RuntimeGeneration::Hooks::Reset();
        TexturesController::LastUnlockedPuzzle.clear();
        PuzzleSceneFixture::TearDown();
    }
    void Record(int& count, int d, const std::string& p) {
        ++count;
        EXPECT_EQ(d, pieces);
        EXPECT_EQ(p, picture);
    }
    void Forget() { continued = chosenNew = started = counted = 0; }

    int continued = 0, chosenNew = 0, started = 0, counted = 0;
};

TEST_F(RuntimeGenerationHooksTest, EachEntryReachesItsHooksOnce) {
    struct Case {
        PuzzleGameState state;
        int continued, chosenNew, started;
    };
    const Case cases[] = {
        {PuzzleGameState::Continue, 1, 0, 1},
        {PuzzleGameState::New, 0, 1, 1},
        // A mode switch rebuilds the same game: no new choice and no new start, but a generated puzzle.
        {PuzzleGameState::SwitchList, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Forget();
        CutGrid();
        EnterGame(c.state);
        EXPECT_EQ(continued, c.continued);
        EXPECT_EQ(chosenNew, c.chosenNew);
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(counted, 1);
    }
}

TEST_F(RuntimeGenerationHooksTest, RotationChoiceReachesTheBoard) {
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen);
        RuntimeGeneration::Hooks::isRotationForced = [this, chosen](const std::string& name) { return chosen && name == picture; };
        CutGrid();
        GameController& game = EnterGame(PuzzleGameState::New);
        ASSERT_TRUE(game.puzzle);
        EXPECT_EQ(game.puzzle->randomizeRotation, chosen);
    }
}

TEST_F(RuntimeGenerationHooksTest, LastUnlockedPictureIsForgottenASecondIntoTheGame) {
    for (const bool loadingPerformance : {false, true}) {
        SCOPED_TRACE(loadingPerformance);
        UserDataStorage::SetLoadingPerformance(loadingPerformance);
        TexturesController::LastUnlockedPuzzle = picture;
        CutGrid();
        EnterGame(PuzzleGameState::New);
        Seconds(0.5f);
        EXPECT_EQ(TexturesController::LastUnlockedPuzzle.empty(), loadingPerformance);
        Seconds(0.6f);
        EXPECT_TRUE(TexturesController::LastUnlockedPuzzle.empty());
    }
}

}  // namespace
}  // namespace jigsaw
