#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/sandbox/ui/UiSandbox.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/overlay/AdOverlayPresenter.h"
#include "platform/files/AsyncFiles.h"
#include "platform/files/FileSystem.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageDecoder.h"
#include "support/HeadlessEngine.h"

namespace jigsaw {
namespace {

void SavePng(const Texture2D& frame, const std::string& path) {
    Bytes bytes;
    std::string error;
    ASSERT_TRUE(ImageCodec::EncodePng(frame, bytes, error)) << error;
    ASSERT_TRUE(FileSystem::WriteAtomic(path, bytes).IsOk());
}

int Brightness(Color32 c) { return (c.r + c.g + c.b) / 3; }

// A rewarded advert and the banner over the UI sandbox, read back from the software renderer
// (saved next to the tests as ad-overlay.png for a look).
TEST(AdOverlayRenderTest, RewardedAdvertDimsTheGameAndShowsItsCard) {
    testing::HeadlessEngine engine;
    ASSERT_TRUE(engine.IsReady());
    engine.Load("Sandbox", [](Scene& scene) { BuildUiSandbox(scene); });
    engine.Step(5);
    const Texture2D& before = engine.Render();
    const Color32 cornerBefore = before.GetPixel(4, 900);

    const std::string picture = std::string(JIGSAW_CONTENT_DIR) + "/assets/TutorialImage/fantasy_cat.jpg";
    AdNetwork ads;
    auto presenter = std::make_shared<AdOverlayPresenter>();
    ads.SetPresenter(presenter);
    AdSettings s;
    s.appKey = "c0ffee";
    s.loadDelaySeconds = 0.1f;
    s.rewardedSeconds = 5.0f;
    s.pictureHints = {FileSystem::Exists(picture) ? picture : std::string("catalogue-id-3")};
    ads.Configure(s);
    ads.Init();
    engine.Step(20);
    ads.DisplayBanner();
    ads.ShowRewardedVideo("RewardedNewHint");
    for (int i = 0; i < 40; ++i) {
        AsyncFiles::WaitIdle();
        ImageDecoder::WaitIdle();
        engine.Step();
    }
    const Texture2D& frame = engine.Render();
    SavePng(frame, std::string(JIGSAW_BINARY_DIR) + "/ad-overlay.png");

    // The backdrop dims the game around the card.
    EXPECT_LT(Brightness(frame.GetPixel(4, 900)), Brightness(cornerBefore) / 2);
    // The card's text area is white; the full-screen advert covers the banner too.
    EXPECT_GT(Brightness(frame.GetPixel(470, 360)), 200);
    EXPECT_LT(Brightness(frame.GetPixel(270, 2)), 120);

    ads.CloseShowingAd();
    const Texture2D& after = engine.Render();
    SavePng(after, std::string(JIGSAW_BINARY_DIR) + "/ad-overlay-banner.png");
    EXPECT_EQ(Brightness(after.GetPixel(4, 900)), Brightness(cornerBefore));
    // The banner strip is the light surface along the whole bottom edge.
    for (int x : {4, 270, 536}) EXPECT_GT(Brightness(after.GetPixel(x, 2)), 200) << x;
    ads.SetPresenter(nullptr);
}

}  // namespace
}  // namespace jigsaw
