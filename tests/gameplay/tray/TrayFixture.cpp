/*
 * Builds a small game scene in its constructor, cuts a generated picture into a board and gives
 * tests helpers to fill the tray, read its order and drive the mouse. The constructor runs the
 * engine until the asynchronous cut ends, then makes the board from the cut picture. Fill must
 * come next, since the tray holds no pieces until it hands them over. Two static tables, the grab
 * event and the field tracker's dictionary, outlive a fixture, so they are emptied before the
 * scene loads. What the tray reports back lands in grabbed and captured.
 */
#include "TrayFixture.h"

#include <cmath>

#include <gtest/gtest.h>

#include "board/BoardTestSupport.h"
#include "core/EventDispatchController.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace jigsaw::test {

namespace {

// Soft diagonal colour bands with a few discs, so pieces differ from each other at a glance.
TexturePtr MakePicture(int size) {
    auto picture = std::make_shared<Texture2D>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(size);
            const float v = static_cast<float>(y) / static_cast<float>(size);
            float r = 0.55f + 0.45f * std::sin(6.0f * u + 1.0f);
            float g = 0.50f + 0.40f * std::sin(5.0f * v + 2.5f);
            float b = 0.60f + 0.35f * std::sin(4.0f * (u + v));
            const float dx = u - 0.35f, dy = v - 0.6f;
            // The discs are tests on squared distance: 0.03 means a radius of about 0.17 of the
            // picture's side, 0.02 about 0.14.
            if (dx * dx + dy * dy < 0.03f) r = 1.0f, g = 0.85f, b = 0.2f;
            const float ex = u - 0.7f, ey = v - 0.3f;
            if (ex * ex + ey * ey < 0.02f) r = 0.15f, g = 0.3f, b = 0.8f;
            // The clamp comes before the cast because a float outside the byte's range has no
            // defined conversion; red peaks at 0.55 + 0.45 = 1.0, which gives 255.
            auto byte = [](float c) { return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f); };
            picture->SetPixel(x, y, {byte(r), byte(g), byte(b), 255});
        }
    }
    picture->Apply();
    picture->SetName("traypicture");
    return picture;
}

}  // namespace

// Checks here are EXPECT, since ASSERT returns from the function and cannot be used in a
// constructor.
TrayFixture::TrayFixture(int piecesPerSide, int width, int height) : engine(width, height) {
    EXPECT_TRUE(engine.IsReady());
    PuzzlePiecesListScreen::OnPieceGrab.Clear();
    OnFieldPuzzleTrackerController::dictionary.clear();
    engine.Load("PuzzleScene", [&](Scene& s) {
        GameObject& cameraObject = s.CreateGameObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& camera = cameraObject.AddComponent<Camera>();
        camera.SetOrthographicSize(5.0f);
        camera.SetBackgroundColor(Color{0.85f, 0.82f, 0.76f, 1.0f});
        s.CreateGameObject("EventDispatchController").AddComponent<EventDispatchController>();
        generator = &s.CreateGameObject("Generator").AddComponent<PuzzleGenerator_Runtime>();
        tray = &PiecesTrayBuilder::Create(s, PuzzlePieceTweenData{});
    });
    // The generator is set up by hand before the cut starts.
    generator->subElement = MakeKnobTemplate(12, 8);
    generator->elementBaseSize = 32;
    generator->pixelsPerUnit = 20;
    generator->material = PuzzleGenerator_Runtime::CreatePieceMaterial();
    generator->assembledMaterial = PuzzleGenerator_Runtime::CreateAssembledMaterial();
    // The side follows the grid, so a piece's cell stays 32 pixels wide, equal to elementBaseSize:
    // 3 per side gives a 96 x 96 picture.
    const TexturePtr picture = MakePicture(32 * piecesPerSide);
    bool cut = false;
    const TaskHandle cutting =
        generator->CreatePuzzleFromSelectedPuzzle({picture, piecesPerSide, 0, "traypicture"}, [&](bool ok) { cut = ok; });
    // The cut advances with the engine's frames. The limit of 200 turns a cut that never ends into
    // a failed check instead of a hang.
    for (int i = 0; i < 200 && cutting.IsRunning(); ++i) engine.Step();
    EXPECT_TRUE(cut);
    board = generator->CreatePuzzleFromImage(generator->GetSourceImage(), false);
    EXPECT_NE(board, nullptr);
    // The handler captures this, so it must be gone before the fixture is; the destructor clears
    // the event.
    PuzzlePiecesListScreen::OnPieceGrab.Add(HandlerKey{this, {}}, [this](int index) { grabbed.push_back(index); });
}

TrayFixture::~TrayFixture() { PuzzlePiecesListScreen::OnPieceGrab.Clear(); }

// An empty order means the board's own order, so it cannot ask for an empty tray. Given indices
// must lie within the board's pieces, as they are not checked.
void TrayFixture::Fill(PuzzleGameState state, bool sort, std::vector<int> order) {
    std::vector<PuzzlePiecePtr> pieces;
    if (order.empty()) {
        pieces = board->pieces;
    } else {
        for (int i : order) pieces.push_back(board->pieces[static_cast<size_t>(i)]);
    }
    PuzzleController* b = board;
    tray->SetData(*board, pieces, board->PiecesMap, sort,
                  [this, b](PuzzlePiece& p) {
                      captured = p.pieceIndex;
                      b->CapturePuzzle(p);
                  },
                  state);
    // Gives the tray frames to finish the fill before the test looks at it.
    Frames(3);
}

std::vector<int> TrayFixture::TrayOrder() const {
    std::vector<int> order;
    for (const auto& p : tray->GetCapturedPieces()) order.push_back(p->pieceIndex);
    return order;
}

// Empty and inactive slots are skipped, so the result can be shorter than TrayOrder().
std::vector<int> TrayFixture::ShownOrder() const {
    std::vector<int> order;
    for (const auto& slot : tray->ScrollView()->Containers()) {
        if (slot && slot->IsActive()) order.push_back(slot->GetPiece()->pieceIndex);
    }
    return order;
}

Vector2 TrayFixture::ScreenOf(Vector3 world) const {
    const Vector3 p = Camera::Main()->WorldToScreenPoint(world);
    return {p.x, p.y};
}

Vector2 TrayFixture::ScreenOfPiece(int index) { return ScreenOf(Piece(index).pieceTransform->Position()); }

void TrayFixture::PutAtStripLocal(int index, float x, float y) {
    const Vector3 world = tray->ScrollView()->GetTransform().TransformPoint({x, y, 0.0f});
    Piece(index).pieceTransform->SetPosition({world.x, world.y, 0.0f});
}

// The press, each move and the release get a frame of their own, so the input code sees them one
// after another. With 4 steps from x = 100 to 200 the moves land on 125, 150, 175 and 200; the
// last is the release point. With steps at 0 there is no move at all.
void TrayFixture::MouseDrag(Vector2 from, Vector2 to, int steps) {
    Frames(1, [from] { Input::InjectMouseButton(0, true, from); });
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const Vector2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        Frames(1, [p] { Input::InjectMouseMove(p); });
    }
    Frames(1, [to] { Input::InjectMouseButton(0, false, to); });
}

}  // namespace jigsaw::test
