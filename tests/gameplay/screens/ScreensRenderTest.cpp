#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/image/ImageCodec.h"
#include "platform/render/Texture2D.h"
#include "ScreensFixture.h"

namespace jigsaw::test {
namespace {

class ScreensRenderTest : public ScreensFixture {
protected:
    // Renders a frame, saves it for a look, and checks the dimmed corner and the white card middle.
    void RenderAndCheck(const std::string& file, Vector2 cardPoint) {
        const Texture2D& frame = engine.Render();
        Bytes png;
        std::string error;
        ASSERT_TRUE(ImageCodec::EncodePng(frame, png, error)) << error;
        std::ofstream(std::string(JIGSAW_BINARY_DIR) + "/" + file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        const Color32 corner = frame.GetPixel(4, 4);
        EXPECT_LT(corner.r, 160) << file;  // the backdrop alone is about 245
        const Color32 card = frame.GetPixel(static_cast<int>(cardPoint.x), static_cast<int>(cardPoint.y));
        EXPECT_GT(card.r, 240) << file;
        EXPECT_GT(card.g, 240) << file;
    }
};

TEST_F(ScreensRenderTest, PauseMessageAndNoConnectionScreensDrawOverTheGame) {
    UserDataStorage::SetPuzzleTimerEnabled(true);
    Build();
    PausePanelHost host;
    host.getTimer = [] { return std::string("00:04:32"); };
    pause->Connect(host);
    pause->Show();
    engine.Step(3);
    // Between the title and the settings block.
    RenderAndCheck("screens-pause.png", {150, 700});
    pause->Hide();
    message->Show("Choose a piece on the board before using the magnet.");
    Seconds(0.6f);
    RenderAndCheck("screens-message.png", {150, 420});
    message->Close();
    noInternet->Show([] {});
    Seconds(0.6f);
    RenderAndCheck("screens-no-internet.png", {150, 420});
}

}  // namespace
}  // namespace jigsaw::test
