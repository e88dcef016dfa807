// The popup and the difficulty panel as a player sees them, drawn by the software renderer; the frames
// are also written next to the build's content folder for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "menus/popup/MenuFlowFixture.h"
#include "platform/files/FileSystem.h"
#include "platform/image/ImageCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "platform/ui/skin/UiSkin.h"

namespace jigsaw {
namespace {

namespace fs = std::filesystem;
using test::MenuFlowFixture;

void WritePng(const Texture2D& frame, const std::string& name) {
    Bytes png;
    std::string error;
    ASSERT_TRUE(ImageCodec::EncodePng(frame, png, error)) << error;
    const fs::path path = fs::path(JIGSAW_CONTENT_DIR).parent_path() / name;
    ASSERT_TRUE(FileSystem::WriteAtomic(path.string(), png).IsOk());
}

// The colour of a UI object's face near its left edge (its texts sit in the middle), at mid height.
Color32 FaceOf(const Texture2D& frame, MenuFlowFixture& f, const std::string& name) {
    GameObject* go = f.FindUi(name);
    EXPECT_NE(go, nullptr) << name;
    if (go == nullptr) return {};
    auto& rt = static_cast<RectTransform&>(go->GetTransform());
    const Vector2 centre = RectTransformUtility::ScreenCenter(rt);
    const float scale = static_cast<float>(frame.Width()) / 1080.0f;
    const Vector2 p{centre.x - rt.Size().x * 0.42f * scale * rt.LocalScale().x, centre.y};
    return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

int Distance(Color32 a, Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// A real picture of the bundled host when the content was generated, else the fixture's noise.
void PutPicture(MenuFlowFixture& f) {
    const fs::path real = fs::path(JIGSAW_CONTENT_DIR) / "host/puzzles/fantasy_cat.jpg";
    Bytes bytes;
    if (FileSystem::ReadAll(real.string(), bytes).IsOk()) {
        if (ImageResult decoded = ImageCodec::Decode(bytes, 0); decoded.IsOk()) {
            decoded.texture->SetName(MenuFlowFixture::Picture);
            f.Textures().RegisterTextureLoad(MenuFlowFixture::Picture, decoded.texture, true);
            return;
        }
    }
    f.PictureInMemory();
}

TEST(MenuFlowScreenshot, PopupAndDifficultyPanel) {
    MenuFlowFixture f;
    f.stubGameScene = true;
    PutPicture(f);
    UserDataStorage::SetCoinsEnabled(true);
    UserDataStorage::SetRotationEnabled(true);
    UserDataStorage::SetGridMaskOnStartEnabled(true);
    PreferenceStore::Main().SetString(Constants::SELECTED_SPRITE, MenuFlowFixture::Picture);
    f.EnterMenu();
    const UiPalette& p = UiSkin::Get().palette;

    f.Popup().ShowPanel();
    f.Step(40);
    const Texture2D& popup = f.engine.Render();
    WritePng(popup, "menu_continue_popup.png");
    EXPECT_LT(Distance(FaceOf(popup, f, "ContinueButton"), Color32::From(p.success)), 60);

    ASSERT_TRUE(f.Tap("NewGameButton"));
    f.Step(40);
    ASSERT_TRUE(f.Tap("Difficulty_6"));
    f.Step(40);
    const Texture2D& panel = f.engine.Render();
    WritePng(panel, "menu_difficulty_panel.png");
    // The selected size is tinted, its neighbours are not; the play button is the game's green.
    EXPECT_LT(Distance(FaceOf(panel, f, "Difficulty_6"), Color32::From(p.primary)), 80);
    EXPECT_GT(Distance(FaceOf(panel, f, "Difficulty_8"), Color32::From(p.primary)), 150);
    EXPECT_LT(Distance(FaceOf(panel, f, "PlayButton"), Color32::From(p.success)), 60);

    f.Loading().LoadImages(true);
    f.Step(2);
    WritePng(f.engine.Render(), "menu_loading.png");
    f.Loading().LoadImages(false);
}

// The panel opened before its picture has arrived: a placeholder in the frame and the loading card.
TEST(MenuFlowScreenshot, DifficultyPanelWaitingForItsPicture) {
    MenuFlowFixture f;
    f.stubGameScene = true;
    f.HostPicture();
    f.server.SetRule(std::string("/puzzles/") + MenuFlowFixture::Picture, {test::TestHttpServer::Fault::Delay, 2000});
    UserDataStorage::SetCoinsEnabled(true);
    PreferenceStore::Main().SetString(Constants::SELECTED_SPRITE, MenuFlowFixture::Picture);
    f.EnterMenu();
    f.Popup().ShowPanelNewGame();
    f.Step(10);
    EXPECT_TRUE(f.IsShown("PicturePlaceholder"));
    EXPECT_FALSE(f.IsShown("Preview"));
    EXPECT_TRUE(f.IsShown("LoadingPanel"));
    WritePng(f.engine.Render(), "menu_difficulty_waiting.png");
    // The picture arrives: it replaces the placeholder and the loading card goes.
    ASSERT_TRUE(f.StepUntil([&] { return f.IsShown("Preview"); }, 4000));
    EXPECT_FALSE(f.IsShown("PicturePlaceholder"));
    EXPECT_FALSE(f.IsShown("LoadingPanel"));
}

}  // namespace
}  // namespace jigsaw
