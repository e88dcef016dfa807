// A 6 x 6 board cut from a bundled picture with the real knob template, drawn by the software renderer
// solved and scattered. The frames are written as PNGs next to the test binary for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <cmath>
#include <string>
#include <vector>

#include "board/PuzzleGenerator_Runtime.h"
#include "platform/files/FileSystem.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/HeadlessEngine.h"

namespace jigsaw {
namespace {

namespace fs = std::filesystem;

TexturePtr LoadImage(const fs::path& path) {
    Bytes bytes;
    if (!FileSystem::ReadAll(path.string(), bytes).IsOk()) return nullptr;
    return ImageCodec::Decode(bytes, 4096).texture;
}

fs::path FirstBundledPicture() {
    std::vector<fs::path> pictures;
    const fs::path folder = fs::path(JIGSAW_CONTENT_DIR) / "host" / "puzzles";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".jpg") pictures.push_back(entry.path());
    }
    std::sort(pictures.begin(), pictures.end());
    return pictures.empty() ? fs::path{} : pictures.front();
}

void WritePng(const Texture2D& frame, const std::string& name) {
    Bytes png;
    std::string error;
    ASSERT_TRUE(ImageCodec::EncodePng(frame, png, error)) << error;
    const fs::path path = fs::path(JIGSAW_CONTENT_DIR).parent_path() / name;
    const FileError written = FileSystem::WriteAtomic(path.string(), png);
    ASSERT_TRUE(written.IsOk()) << written.message;
}

// Frames the camera on every piece (and the board's own area), with a small margin.
void FrameEverything(const PuzzleController& board, Camera& camera, float aspect) {
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const auto& piece : board.pieces) {
        for (const Vector3 p : {piece->pieceTransform->Position(), piece->StartWorldPosition()}) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
    const float margin = 2.5f;  // about a piece, so pieces at the edge show whole
    const float halfHeight = std::max((maxY - minY) / 2.0f, (maxX - minX) / 2.0f / aspect) + margin;
    camera.GetTransform().SetPosition({(minX + maxX) / 2.0f, (minY + maxY) / 2.0f, -10.0f});
    camera.SetOrthographicSize(halfHeight);
}

// Mean colour of a square block of pixels (JPEG pictures are noisy pixel by pixel).
Color32 Mean(const Texture2D& image, int cx, int cy, int radius) {
    int sum[3] = {0, 0, 0}, n = 0;
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x, ++n) {
            const Color32 c = image.GetPixel(x, y);
            sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
        }
    }
    return {static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
            static_cast<std::uint8_t>(sum[2] / n), 255};
}

// The frame around a world point, 7 x 7 pixels.
Color32 ShownAt(const Texture2D& frame, Vector3 world) {
    const Vector3 p = Camera::Main()->WorldToScreenPoint(world);
    return Mean(frame, static_cast<int>(p.x), static_cast<int>(p.y), 3);
}

// What a piece's own image holds over the same world area around its pivot (the centre of its cell).
Color32 CentreOf(const PuzzlePiece& piece, const PuzzleGrid& grid, int pixelsPerUnit) {
    const PuzzleElement& e = *grid.elements[static_cast<size_t>(piece.pieceIndex)];
    const Texture2D& image = *e.texture;
    const float texelsPerPixel =
        static_cast<float>(pixelsPerUnit) * 2.0f * Camera::Main()->OrthographicSize() / static_cast<float>(Screen::Height());
    return Mean(image, static_cast<int>(e.pivot.x * static_cast<float>(image.Width())),
                static_cast<int>(e.pivot.y * static_cast<float>(image.Height())),
                static_cast<int>(3.5f * texelsPerPixel));
}

void ExpectNear(Color32 actual, Color32 expected, int tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST(PuzzleBoardScreenshotTest, SolvedAndScatteredSixBySixBoard) {
    const fs::path picturePath = FirstBundledPicture();
    ASSERT_FALSE(picturePath.empty()) << "no bundled picture under " << JIGSAW_CONTENT_DIR;
    const TexturePtr picture = LoadImage(picturePath);
    const TexturePtr knob = LoadImage(fs::path(JIGSAW_CONTENT_DIR) / "assets" / "knobs" / "knob_0.png");
    ASSERT_TRUE(picture && knob);
    picture->SetName(picturePath.stem().string());

    const int width = 640, height = 480;
    testing::HeadlessEngine engine{width, height};
    ASSERT_TRUE(engine.IsReady());
    PuzzleGenerator_Runtime* generator = nullptr;
    Camera* camera = nullptr;
    engine.Load("PuzzleScene", [&](Scene& s) {
        GameObject& cameraObject = s.CreateGameObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<Camera>();
        camera->SetBackgroundColor(Color(0.18f, 0.2f, 0.24f));
        generator = &s.CreateGameObject("Generator").AddComponent<PuzzleGenerator_Runtime>();
    });
    generator->subElement = knob;
    generator->useShadows = true;
    generator->material = PuzzleGenerator_Runtime::CreatePieceMaterial();
    generator->assembledMaterial = PuzzleGenerator_Runtime::CreateAssembledMaterial();
    bool cut = false;
    const TaskHandle cutting =
        generator->CreatePuzzleFromSelectedPuzzle({picture, 6, 0, picture->Name()}, [&](bool ok) { cut = ok; });
    for (int i = 0; i < 2000 && cutting.IsRunning(); ++i) engine.Step();
    ASSERT_TRUE(cut);
    PuzzleController* board = generator->CreatePuzzleFromImage(generator->GetSourceImage(), false);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->pieces.size(), 36u);
    const PuzzleGrid& grid = generator->puzzleGrid;
    ASSERT_EQ(grid.elements.size(), 36u);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);

    // Solved: every piece at home, the picture whole.
    for (const auto& piece : board->pieces) piece->pieceTransform->SetPosition(piece->StartWorldPosition());
    FrameEverything(*board, *camera, aspect);
    engine.Step();
    const Texture2D& solved = engine.Render();
    WritePng(solved, "board_solved_6x6.png");
    for (int index : {0, 7, 14, 21, 35}) {
        const PuzzlePiece& piece = *board->pieces[static_cast<size_t>(index)];
        SCOPED_TRACE(::testing::Message() << "piece " << index);
        ExpectNear(ShownAt(solved, piece.StartWorldPosition()), CentreOf(piece, grid, generator->pixelsPerUnit), 12);
    }

    // Scattered: the board area is empty and each piece shows its own part of the picture where it lies.
    board->DecomposePuzzle();
    for (int i = 0; i < 120; ++i) engine.Step();  // pieces fly out
    FrameEverything(*board, *camera, aspect);
    const Texture2D& scattered = engine.Render();
    WritePng(scattered, "board_scattered_6x6.png");
    const Color32 background = Color32::From(Color(0.18f, 0.2f, 0.24f));
    int emptyHomes = 0, shownWhereTheyLie = 0;
    Vector3 shownPiece;
    for (const auto& piece : board->pieces) {
        const Vector3 at = piece->pieceTransform->Position();
        const Vector3 home = piece->StartWorldPosition();
        SCOPED_TRACE(::testing::Message() << "piece " << piece->pieceIndex);
        EXPECT_GT((at - home).Magnitude(), 1.0f);
        const Color32 own = CentreOf(*piece, grid, generator->pixelsPerUnit), there = ShownAt(scattered, at);
        if (std::abs(own.r - there.r) + std::abs(own.g - there.g) + std::abs(own.b - there.b) < 40) {
            ++shownWhereTheyLie;
            shownPiece = at;
        }
        const Color32 shown = ShownAt(scattered, home);
        if (std::abs(shown.r - background.r) <= 3 && std::abs(shown.g - background.g) <= 3) ++emptyHomes;
    }
    EXPECT_GE(emptyHomes, 30);         // a few homes may lie under pieces scattered over them
    EXPECT_GE(shownWhereTheyLie, 3);  // the top pieces of the heaps; the rest lie under them

    // Close up on one of them, for the outlines and the bevel.
    camera->GetTransform().SetPosition({shownPiece.x, shownPiece.y, -10.0f});
    camera->SetOrthographicSize(3.0f);
    WritePng(engine.Render(), "board_scattered_6x6_closeup.png");
}

}  // namespace
}  // namespace jigsaw
