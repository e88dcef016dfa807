/*
 * Runs the image loader panel against a local test server and a disk cache, and follows each
 * picture from loading to loaded or failed. The previews are listed by UseHost before the panel
 * opens; frames are then run until the counts settle. State is checked on three levels: the
 * panel's records, the cells on screen and the summary text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DevPanelFixture.h"
#include "content/dev/DevPanels.h"
#include "content/dev/ImageLoader.h"
#include "content/textures/PictureValidation.h"
#include "platform/image/ImageCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {
namespace {

using test::PictureHostFixture;
using test::TempFolder;
using State = ImageLoader::PreviewState;

constexpr int Side = PictureValidation::MinSide;  // the smallest picture the cache accepts

// A square JPEG: a vertical gradient from the colour to white.
std::string Picture(Color color) {
    // Side - 1 as divisor makes the factor run from 0 to exactly 1: row 0 is white and the last
    // row has the full colour.
    Texture2D texture(Side, Side);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            texture.SetPixel(x, y, Color32::From(Color::Lerp(Color::White(), color, y / (Side - 1.0f))));
    Bytes bytes;
    std::string error;
    EXPECT_TRUE(ImageCodec::EncodeJpeg(texture, bytes, error)) << error;
    return std::string(bytes.begin(), bytes.end());
}

class ImageLoaderTest : public test::DevPanelFixture {
protected:
    // Puts the file where the server finds it under /preview/. It may be called while the panel is
    // open, which is how a failed picture becomes available later.
    void AddPreview(const std::string& id, std::uint32_t rgb) {
        std::filesystem::create_directories(host.host.Path() / "preview");
        TempFolder::WriteFile(host.host / ("preview/" + id), Picture(Color::FromHex(rgb)));
    }
    // The visible cell showing the picture at this index.
    Transform* Cell(ImageLoader& gallery, int index) {
        // Cells are grouped in rows, so the search goes through the cells of the visible rows. An
        // index scrolled out of view gives null.
        for (const auto& row : gallery.VisibleHolders())
            for (const auto& cell : static_cast<CellGroupViewsHolder&>(*row).cells)
                if (cell->ItemIndex == index) return cell->root.Get();
        return nullptr;
    }
    // Also false for a null cell or an absent part, so a false answer alone does not prove that
    // the cell exists.
    bool IsShown(Transform* cell, const char* part) {
        Transform* t = cell != nullptr ? cell->Find(std::string("Background/") + part) : nullptr;
        return t != nullptr && t->GetGameObject().IsActiveSelf();
    }
    std::string Info() {
        return ActiveScene().Find("ImageLoaderCard")->GetTransform().Find("Info")->GetGameObject().GetComponent<Text>()->GetText();
    }
};

TEST_F(ImageLoaderTest, BindsPreviewsAsTheyArriveAndShowsFailuresUntilTheyRecover) {
    // The red parts are 0x7B = 123 and 0x2B = 43. They differ by 80, so the later check for a gap
    // above 40 leaves room for JPEG loss.
    AddPreview("a.jpg", 0x7B5CF5);
    AddPreview("b.jpg", 0x2BC4A0);
    // d.jpg is only in the disk cache; c.jpg is missing on the host (404).
    std::filesystem::create_directories(host.Textures().SmallTexturesPath());
    TempFolder::WriteFile(host.Textures().CachePath("d.jpg", false), Picture(Color::FromHex(0xFF7A59)));
    // The second a.jpg and the empty id drop out, which leaves a, b, c, d at indexes 0 to 3. The
    // checks below use these indexes.
    host.UseHost({}, {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "a.jpg", ""});

    ImageLoader& gallery = DevPanels::OpenImageLoader(ActiveScene());
    ASSERT_EQ(gallery.Previews().size(), 4u);  // duplicates and empty ids dropped
    Frames(2);
    EXPECT_TRUE(IsShown(Cell(gallery, 2), "Loading"));
    EXPECT_FALSE(IsShown(Cell(gallery, 2), "Image"));

    // Both counts are awaited, since 3 loaded + 1 failed accounts for the four previews and none
    // is still loading.
    ASSERT_TRUE(RunUntil([&] { return gallery.CountOf(State::Loaded) == 3 && gallery.CountOf(State::Failed) == 1; }));
    Frames(2);
    Screenshot("dev-image-loader.png");
    EXPECT_EQ(Info(), "4 pictures \u00b7 3 loaded \u00b7 1 failed");
    // No request for d.jpg shows that it came from the disk cache.
    EXPECT_EQ(host.server.RequestCount("/preview/d.jpg"), 0);
    for (int i : {0, 1, 3}) {
        const ImageLoader::Preview& p = gallery.Previews()[static_cast<size_t>(i)];
        ASSERT_NE(p.texture, nullptr) << p.id;
        EXPECT_EQ(p.texture->Width(), Side);
        // Compares pointers: panel and cache share one texture object instead of decoding the
        // picture twice.
        EXPECT_EQ(host.Textures().TryLoadTexture(p.id, false), p.texture);
        Transform* cell = Cell(gallery, i);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(IsShown(cell, "Image"));
        EXPECT_FALSE(IsShown(cell, "Loading"));
        EXPECT_EQ(cell->Find("Background/Image")->GetGameObject().GetComponent<Image>()->Sprite().texture, p.texture);
    }
    // Each cell has its own picture: violet a.jpg has far more red than mint b.jpg at the top.
    EXPECT_GT(gallery.Previews()[0].texture->GetPixel(Side / 2, Side - 1).r,
              gallery.Previews()[1].texture->GetPixel(Side / 2, Side - 1).r + 40);
    Transform* failed = Cell(gallery, 2);
    EXPECT_TRUE(IsShown(failed, "Failed"));
    EXPECT_FALSE(IsShown(failed, "Image"));

    // The cache tries the failed preview again; once the host has it the cell shows it.
    AddPreview("c.jpg", 0xFFC23D);
    // Nothing here asks for the retry, so the limit is 30 seconds instead of the default 10 to
    // leave time for the cache's own one.
    ASSERT_TRUE(RunUntil([&] { return gallery.CountOf(State::Loaded) == 4; }, 30.0));
    EXPECT_TRUE(IsShown(Cell(gallery, 2), "Image"));
    EXPECT_FALSE(IsShown(Cell(gallery, 2), "Failed"));
    EXPECT_EQ(Info(), "4 pictures \u00b7 4 loaded \u00b7 0 failed");

    Tap("ImageLoaderCloseButton");
    Frame();
    EXPECT_EQ(ActiveScene().Find("ImageLoader"), nullptr);
}

}  // namespace
}  // namespace jigsaw
