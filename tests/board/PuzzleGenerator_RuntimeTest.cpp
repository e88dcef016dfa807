/*
 * Runs a real puzzle cut over simulated frames and checks how it ends: the grid it leaves, the
 * flat sides of its pieces, the result callback and the life of the cancel handler. The fixture
 * swaps the handler hooks and the cut clock for its own, so events land in one journal in order
 * and the pace of a cut doesn't depend on the machine. A test starts a cut with Generate, steps it
 * with RunFrames and then reads the grid, since the work is spread over frames. The two cancel
 * tests step a single frame first, so the break meets a cut that is under way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "core/EventDispatchController.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace jigsaw {
namespace {

class PuzzleGeneratorTest : public testing::Test {
protected:
    PuzzleGeneratorTest() : scene("Loading"), generator(scene.CreateGameObject("Generator").AddComponent<PuzzleGenerator_Runtime>()) {
        test::UseSimulatedClock();
        generator.subElementsArray = {test::MakeKnobTemplate(6, 4), test::MakeKnobTemplate(10, 6)};
        generator.subElement = generator.subElementsArray[0];
        generator.elementBaseSize = 16;
        generator.attachCancelHandler = [this] { journal.push_back("attach"); };
        generator.detachCancelHandler = [this] { journal.push_back("detach"); };
        // Each reading of the budget clock moves it a millisecond: a few pieces a frame, deterministically.
        generator.cutClock = [this] { return (now += 0.001) - 0.001; };
    }

    // Frames until the cut ends (bounded, so a stuck cut fails the test instead of hanging it).
    int RunFrames() {
        int frames = 0;
        while (generator.IsGenerating() && frames < 10000) {
            test::RunFrame(scene);
            ++frames;
        }
        return frames;
    }

    void Generate(SelectedPuzzle selected) {
        // The result goes into the same journal as the handler calls, so one comparison checks
        // both the outcome and the order.
        generator.CreatePuzzleFromSelectedPuzzle(selected, [this](bool ok) {
            journal.push_back(ok ? "complete true" : "complete false");
        });
    }

    // Declared before generator because members are built in declaration order and the generator
    // is a component of an object in this scene.
    Scene scene;
    PuzzleGenerator_Runtime& generator;
    std::vector<std::string> journal;
    double now = 0.0;
};

TEST_F(PuzzleGeneratorTest, DifficultyIsClampedToTwoAndThirtyFive) {
    // Below, inside and above the range: 1 is raised to 2, 6 stays, and 50 is lowered to 35, which
    // gives 35 * 35 = 1225 pieces.
    struct Case {
        int difficulty, cells;
    } cases[] = {{1, 2}, {6, 6}, {50, 35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        // The same generator serves the three cases, so without this the second case would compare
        // against six entries.
        journal.clear();
        Generate({test::MakeNoisePicture(280, 280, 1), c.difficulty, 0, "pic"});
        RunFrames();
        EXPECT_EQ(journal, (std::vector<std::string>{"attach", "detach", "complete true"}));
        EXPECT_EQ(generator.cols, c.cells);
        EXPECT_EQ(generator.rows, c.cells);
        EXPECT_EQ(generator.puzzleGrid.elements.size(), static_cast<size_t>(c.cells * c.cells));
        EXPECT_EQ(generator.puzzleGrid.At(c.cells - 1, c.cells - 1)->texture->Name(),
                  PuzzleGrid::PieceName(c.cells - 1, c.cells - 1));
    }
}

TEST_F(PuzzleGeneratorTest, TwoByTwoPiecesHaveTwoFlatSidesEach) {
    Generate({test::MakeNoisePicture(64, 64, 1), 2, 0, "pic"});
    RunFrames();
    ASSERT_EQ(generator.puzzleGrid.elements.size(), 4u);
    for (const auto& e : generator.puzzleGrid.elements) {
        EXPECT_TRUE(e->IsFrameElement());
        // In a 2x2 grid each piece is a corner, so exactly two of its sides lie on the border and
        // are 0; the other two must carry a knob or a hole.
        EXPECT_EQ((e->top == 0) + (e->left == 0) + (e->bottom == 0) + (e->right == 0), 2);
    }
}

TEST_F(PuzzleGeneratorTest, TemplateIndexOneMakesTheCellAsWideAsTheTemplate) {
    Generate({test::MakeNoisePicture(100, 100, 1), 4, 1, "pic"});
    RunFrames();
    EXPECT_EQ(generator.subElement, generator.subElementsArray[1]);
    EXPECT_TRUE(generator.isElementBaseSizeLikeSubElement);
    // The fixture set 16, so a 10 here shows that the cut took the size over from the second
    // template.
    EXPECT_EQ(generator.elementBaseSize, 10);
    EXPECT_EQ(generator.puzzleGrid.elementBaseSize, 10);
    // An index outside the array keeps the current template.
    generator.SelectSubElementByRemoteConfig(5);
    EXPECT_EQ(generator.subElement, generator.subElementsArray[1]);
}

TEST_F(PuzzleGeneratorTest, PictureIsRescaledBeforeCutting) {
    generator.imageScale = 0.5f;
    // Half of 1001 is 500.5, and the expected width is 500: the half pixel is dropped.
    Generate({test::MakeNoisePicture(1001, 64, 1), 2, 0, "pic"});
    RunFrames();
    ASSERT_TRUE(generator.GetSourceImage());
    EXPECT_EQ(generator.GetSourceImage()->Width(), 500);
    EXPECT_EQ(generator.puzzleGrid.pictureWidth, 500);
}

TEST_F(PuzzleGeneratorTest, MissingPictureAndCancelFailWithTheHandlerDetached) {
    Log::StartCapture();
    // No frames are run for this case: a null picture ends inside the call, with the handler
    // already attached and detached again.
    Generate({nullptr, 4, 0, "pic"});
    std::string log = Log::StopCapture();
    EXPECT_NE(log.find("Performance CreatePuzzleFromSelectedPuzzle Start"), std::string::npos);
    EXPECT_NE(log.find("CreatePuzzleFromSelectedPuzzle texture is null"), std::string::npos);
    EXPECT_NE(log.find("GeneratePuzzlePieces: image is null"), std::string::npos);
    EXPECT_EQ(journal, (std::vector<std::string>{"attach", "detach", "complete false"}));

    journal.clear();
    // The largest grid, so that the cut is still unfinished after the one frame below.
    Generate({test::MakeNoisePicture(280, 280, 1), 35, 0, "pic"});
    ASSERT_TRUE(generator.IsGenerating());
    test::RunFrame(scene);
    EXPECT_EQ(journal, std::vector<std::string>{"attach"});
    generator.BreakGenerationPuzzleEventHandler();
    // Capture starts after the break call, so the expected line must come from the frames that
    // follow, not from the handler itself.
    Log::StartCapture();
    RunFrames();
    log = Log::StopCapture();
    EXPECT_NE(log.find("BreakGenerationPuzzle"), std::string::npos);
    EXPECT_EQ(journal, (std::vector<std::string>{"attach", "detach", "complete false"}));
    EXPECT_TRUE(generator.puzzleGrid.IsEmpty());
}

TEST_F(PuzzleGeneratorTest, ClosingTheDifficultyPanelOnTheBusStopsTheCut) {
    EventDispatchController& bus =
        scene.CreateGameObject("EventDispatchController").AddComponent<EventDispatchController>();
    generator.attachCancelHandler = nullptr;  // the default: the live bus
    generator.detachCancelHandler = nullptr;
    Generate({test::MakeNoisePicture(280, 280, 1), 35, 0, "pic"});
    test::RunFrame(scene);
    ASSERT_TRUE(generator.IsGenerating());
    EXPECT_EQ(bus.OnCloseGenerationNewOrUpdatePuzzle.Count(), 2u);  // the no-op and the break handler
    bus.DispatchOnCloseGenerationNewOrUpdatePuzzle();
    RunFrames();
    // With the journal hooks set to null nothing records attach or detach, which leaves just the
    // callback's entry.
    EXPECT_EQ(journal, std::vector<std::string>{"complete false"});
    EXPECT_TRUE(generator.puzzleGrid.IsEmpty());
    EXPECT_EQ(bus.OnCloseGenerationNewOrUpdatePuzzle.Count(), 1u);  // detached when it ended
    SceneManager::Get().Reset();  // the bus moved itself to the scenes that survive loads
}

TEST_F(PuzzleGeneratorTest, DestroyPiecesDropsTheImages) {
    Generate({test::MakeNoisePicture(64, 64, 1), 3, 0, "pic"});
    RunFrames();
    // A weak pointer doesn't keep the texture alive, so its expiry shows that DestroyPieces let go
    // of the last owner.
    std::weak_ptr<Texture2D> first = generator.puzzleGrid.elements[0]->texture;
    generator.DestroyPieces();
    EXPECT_TRUE(first.expired());
    for (const auto& e : generator.puzzleGrid.elements) EXPECT_FALSE(e->texture);
}

}  // namespace
}  // namespace jigsaw
