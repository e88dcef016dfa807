// The board picks the special piece through the start-up bindings: one piece, never the last index,
// stored under the picture's name while the selected record stays as it was.
#include <gtest/gtest.h>

#include <set>

#include "app/bindings/ServiceBindings.h"
#include "board/PuzzleBoardHooks.h"
#include "board/PuzzleController.h"
#include "content/special/SpecialPieceController.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

TEST(SpecialPieceChoiceTest, TheChosenPieceIsNeverTheLastOne) {
    test::ScopedMainStore store;
    testing::HeadlessEngine engine;
    ASSERT_TRUE(engine.IsReady());
    ServiceBindings::Install();
    Scene& scene = engine.Load("Board", [](Scene& s) { s.CreateGameObject("Board").AddComponent<PuzzleController>(); });
    PuzzleController& board = *scene.Find("Board")->GetComponent<PuzzleController>();
    for (const int count : {2, 3, 5, 16, 36, 196}) {
        std::set<int> chosen;
        for (int seed = 1; seed <= 120; ++seed) {
            Random::InitState(seed);
            SpecialPieceController::SaveSelected(SpecialPieceData{"lake.jpg", SpecialPuzzlePieceState::NotStarted, 0});
            PuzzleController::PiecesCount = count;
            std::optional<SpecialPieceRecord> record = PuzzleBoardHooks::loadSpecialPiece();
            int special = -1, specials = 0;
            for (int i = 0; i < count; ++i) {
                if (board.SetupSpecialPiece(i, record)) {
                    special = i;
                    ++specials;
                }
            }
            ASSERT_EQ(specials, 1) << count << " pieces, seed " << seed;
            EXPECT_LT(special, count - 1) << count << " pieces, seed " << seed;
            EXPECT_EQ(PreferenceStore::Main().GetInt("lake.jpg_SPP", -5), special);
            EXPECT_EQ(SpecialPieceController::LoadSelected()->State, SpecialPuzzlePieceState::NotStarted);
            chosen.insert(special);
        }
        // Every other piece can be the one.
        if (count <= 5) {
            EXPECT_EQ(static_cast<int>(chosen.size()), count - 1) << count;
        }
    }
    // A record already on a board keeps its piece; a found one has none.
    std::optional<SpecialPieceRecord> placed = SpecialPieceRecord{2, 7};
    EXPECT_TRUE(board.SetupSpecialPiece(7, placed));
    SpecialPieceController::SaveSelected(SpecialPieceData{"lake.jpg", SpecialPuzzlePieceState::Completed, 3});
    std::optional<SpecialPieceRecord> found = PuzzleBoardHooks::loadSpecialPiece();
    for (int i = 0; i < 16; ++i) EXPECT_FALSE(board.SetupSpecialPiece(i, found));
    PuzzleController::PiecesCount = 0;
    ServiceBindings::Uninstall();
}

}  // namespace
}  // namespace jigsaw
