// The board inside the real engine loop: the cut runs as a task over frames, a scripted pointer drags a
// piece home through the frame step, and the software renderer shows the placement glow.
#include <gtest/gtest.h>

#include <vector>

#include "BoardTestSupport.h"
#include "board/PuzzleBoardHooks.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "platform/render/Camera.h"
#include "support/HeadlessEngine.h"

namespace jigsaw {
namespace {

// Feeds one scripted pointer sample per frame to the board, as the game controller will.
class ScriptedPointer : public Component {
public:
    struct Sample {
        float x, y;
        bool pressed;
    };
    Ref<PuzzleController> board;
    std::vector<Sample> samples;
    std::vector<PuzzleState> states;

protected:
    void Update() override {
        if (!board || states.size() >= samples.size()) return;
        const Sample& s = samples[states.size()];
        PuzzlePiece* dropped = nullptr;
        states.push_back(board->ProcessPuzzle({s.x, s.y, 0.0f}, s.pressed, 0, dropped));
    }
};

Color32 At(const Texture2D& frame, Vector3 world) {
    const Vector3 p = Camera::Main()->WorldToScreenPoint(world);
    return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

TEST(PuzzleBoardSceneTest, CutBuildDragHomeAndGlowInTheEngineLoop) {
    testing::HeadlessEngine engine{200, 100};  // world x in [-10, 10], y in [-5, 5]: 10 pixels a unit
    ASSERT_TRUE(engine.IsReady());
    PuzzleBoardHooks::Reset();
    PuzzleGenerator_Runtime* generator = nullptr;
    ScriptedPointer* pointer = nullptr;
    engine.Load("PuzzleScene", [&](Scene& s) {
        GameObject& cameraObject = s.CreateGameObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& camera = cameraObject.AddComponent<Camera>();
        camera.SetOrthographicSize(5.0f);
        camera.SetBackgroundColor(Color::Black());
        generator = &s.CreateGameObject("Generator").AddComponent<PuzzleGenerator_Runtime>();
        pointer = &s.CreateGameObject("Pointer").AddComponent<ScriptedPointer>();
    });
    generator->subElement = test::MakeSolidTemplate(6, 4);
    generator->elementBaseSize = 16;
    generator->pixelsPerUnit = 10;
    generator->material = PuzzleGenerator_Runtime::CreatePieceMaterial();
    generator->assembledMaterial = PuzzleGenerator_Runtime::CreateAssembledMaterial();
    auto picture = std::make_shared<Texture2D>(64, 64);
    picture->Fill({128, 128, 128, 255});
    picture->SetName("grey");
    bool cut = false;
    const TaskHandle cutting = generator->CreatePuzzleFromSelectedPuzzle({picture, 2, 0, "grey"}, [&](bool ok) { cut = ok; });
    for (int i = 0; i < 100 && cutting.IsRunning(); ++i) engine.Step();
    ASSERT_TRUE(cut);

    PuzzleController* board = generator->CreatePuzzleFromImage(generator->GetSourceImage(), false);
    ASSERT_NE(board, nullptr);
    board->UpdateOrderForBorder();
    // Piece 3 (column 1, row 1) belongs at (3.2, -3.2); it starts on the left of the table.
    board->MovePiece(3, {-6.0f, 2.0f, -0.004f}, false, 0.0f);
    const Vector3 home = board->pieces[3]->StartWorldPosition();
    EXPECT_GT(At(engine.Render(), {-6.0f, 2.0f, 0.0f}).r, 100);
    EXPECT_EQ(At(engine.Render(), home).r, 0);

    pointer->board = board;
    pointer->samples = {{-6.0f, 2.0f, true}, {-2.0f, 0.0f, true}, {3.4f, -3.1f, true}, {3.4f, -3.1f, false}};
    engine.Step(4);
    EXPECT_EQ(pointer->states, (std::vector<PuzzleState>{PuzzleState::DragPiece, PuzzleState::None,
                                                           PuzzleState::None, PuzzleState::ReturnPiece}));
    engine.Step(12);  // home, and into the glow
    EXPECT_TRUE(board->pieces[3]->IsAssemble());
    EXPECT_TRUE(board->IsAssembled());
    const int glowing = At(engine.Render(), home).r;
    engine.Step(90);  // the glow is over
    const int settled = At(engine.Render(), home).r;
    EXPECT_NEAR(settled, 128, 6);
    EXPECT_GT(glowing, settled + 8);
}

}  // namespace
}  // namespace jigsaw
