#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "../list/PuzzleListFixture.h"
#include "content/special/SpecialPieceController.h"
#include "content/special/SpecialPuzzlePieceState.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "menus/tiles/FeatureType.h"
#include "menus/tiles/FeaturedPuzzlesItemView.h"
#include "menus/tiles/PuzzleTileFactory.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "content/catalogue/RemoteTexturesConfigs.h"
#include "platform/files/DataFolder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/scene/Scene.h"
#include "platform/ui/text/Text.h"
#include "support/TempFolder.h"
#include "support/TestHttpServer.h"
#include "support/TestPictures.h"
#include "support/ui/FindUnder.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {
namespace {

class PuzzleItemViewTest : public test::PuzzleListFixture {
protected:
    void TearDown() override {
        UserDataStorage::SetSpecialPiece(false);
        SpecialPieceController::ShowAutoMessage = true;
        PuzzleListFixture::TearDown();
    }
    static PuzzleModel::ModelPtr Entry(const std::string& name, bool unlocked = true, bool specialPiece = false) {
        auto m = std::make_shared<TextureModel>(name, name, unlocked ? 0 : 4, unlocked, specialPiece);
        m->Texture = std::make_shared<Texture2D>(8, 8);
        return m;
    }
    PuzzleItemView& Tile() { return PuzzleTileFactory::PuzzleTile(*canvas); }
    static bool Shown(const Ref<GameObject>& go) { return go && go->IsActiveInHierarchy(); }
};

TEST_F(PuzzleItemViewTest, BadgeAndLockFollowTheStoredProgressAndTheLock) {
    struct Case {
        const char* what;
        int d, stored;
        bool unlocked;
        bool lock, badge, finished;
        const char* text;
    };
    const Case cases[] = {
        {"never started", 0, 0, true, false, false, false, ""},
        {"in progress", 6, 45, true, false, true, false, "45%"},
        {"just started", 4, 1, true, false, true, false, "1%"},
        {"finished", 8, 100, true, false, true, true, "100%"},
        {"locked", 0, 0, false, true, false, false, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "pic" + std::to_string(n++);
        if (c.d > 0) StoreProgress(name, c.d, c.stored);
        PuzzleItemView& tile = Tile();
        const PuzzleModel::ModelPtr entry = Entry(name, c.unlocked);
        tile.UpdateViews(entry);
        const PuzzleItemParts& p = tile.Parts();
        EXPECT_EQ(entry->Progress, c.stored) << c.what;
        EXPECT_EQ(Shown(p.lockView), c.lock) << c.what;
        EXPECT_EQ(Shown(p.progressView), c.badge) << c.what;
        EXPECT_EQ(Shown(p.finishedView), c.finished) << c.what;
        if (c.badge) {
            EXPECT_EQ(p.progressText->GetText(), c.text) << c.what;
        }
        // The tappable card carries the picture's name.
        EXPECT_EQ(p.button->GetGameObject().Name(), name);
    }
}

TEST_F(PuzzleItemViewTest, UnlockingTheEntryElsewhereHidesTheLockAtOnce) {
    PuzzleItemView& tile = Tile();
    const PuzzleModel::ModelPtr entry = Entry("locked", false);
    tile.UpdateViews(entry);
    Frame();
    ASSERT_TRUE(Shown(tile.Parts().lockView));
    entry->Unlock();
    Frame();
    EXPECT_FALSE(Shown(tile.Parts().lockView));

    // A tile moved on to another picture no longer follows the first one.
    const PuzzleModel::ModelPtr other = Entry("other", false);
    tile.UpdateViews(other);
    Frame();
    EXPECT_TRUE(Shown(tile.Parts().lockView));
}

TEST_F(PuzzleItemViewTest, PlainTilesTakeOnlyTheirPreviewFeaturedTilesEitherSize) {
    PuzzleItemView& plain = Tile();
    FeaturedPuzzlesItemView& featured = PuzzleTileFactory::FeaturedTile(*canvas, FeatureType::DAILY);
    const PuzzleModel::ModelPtr a = Entry("a"), b = Entry("b");
    a->Texture.reset();
    b->Texture.reset();
    plain.UpdateViews(a);
    featured.UpdateViews(b);
    Frame();
    const TexturePtr picture = std::make_shared<Texture2D>(4, 4);
    TexturesController::TextureDownloaded.Invoke("a", true, picture);
    TexturesController::TextureDownloaded.Invoke("b", true, picture);
    EXPECT_EQ(a->Texture, nullptr);
    EXPECT_EQ(b->Texture, picture);
    TexturesController::TextureDownloaded.Invoke("b2", false, picture);
    TexturesController::TextureDownloaded.Invoke("a", false, picture);
    EXPECT_EQ(a->Texture, picture);

    // Let go on recycling: the entry forgets its preview and the tile shows the default again.
    plain.DestroyTexture();
    EXPECT_EQ(a->Texture, nullptr);
}

// The catalogue outlives the menu: a tile that goes (the menu scene ends) takes the picture it put on
// its entry with it, whichever size, so no picture stays decoded for the rest of the run.
TEST_F(PuzzleItemViewTest, EntriesLetGoOfTheirPicturesWhenTheirTilesGo) {
    PuzzleItemView& plain = Tile();
    FeaturedPuzzlesItemView& featured = PuzzleTileFactory::FeaturedTile(*canvas, FeatureType::DAILY);
    const PuzzleModel::ModelPtr a = Entry("a"), b = Entry("b");
    const std::weak_ptr<Texture2D> preview = a->Texture, picture = b->Texture;
    plain.UpdateViews(a);
    featured.UpdateViews(b);
    Frame();
    ASSERT_FALSE(preview.expired());
    Destroy(plain.GetGameObject());
    Destroy(featured.GetGameObject());
    Frame();
    EXPECT_EQ(a->Texture, nullptr);
    EXPECT_EQ(b->Texture, nullptr);
    EXPECT_TRUE(preview.expired());
    EXPECT_TRUE(picture.expired());
}

TEST_F(PuzzleItemViewTest, TappingATileWithoutItsPreviewDoesNotNavigate) {
    PuzzleItemView& tile = Tile();
    int selected = 0;
    tile.SetData([&selected](const PuzzleModel::ModelPtr&) { ++selected; }, nullptr);
    const PuzzleModel::ModelPtr entry = Entry("late");
    entry->Texture.reset();
    tile.UpdateViews(entry);
    Frames(2);
    Tap("late");
    EXPECT_EQ(selected, 0);
    entry->Texture = std::make_shared<Texture2D>(4, 4);
    Tap("late");
    EXPECT_EQ(selected, 1);
}

// A preview the host does not have, or sends broken, is said so on the tile instead of leaving the
// default picture up for ever; once a good one arrives the tile shows it.
TEST_F(PuzzleItemViewTest, PreviewTheHostCannotGiveShowsPictureUnavailable) {
    test::TestHttpServer server;
    test::TempFolder host, data;
    DataFolder::SetRoot(data.Path().string());
    std::filesystem::create_directories(host.Path() / "preview");
    const auto serve = [&](const std::string& id, const Bytes& bytes) {
        test::TempFolder::WriteFile(host / ("preview/" + id), std::string(bytes.begin(), bytes.end()));
    };
    serve("ok.jpg", test::TestPictures::Jpeg(256, 256));
    serve("tiny.jpg", test::TestPictures::Jpeg(1, 1));
    server.ServeFolder(host.Path().string());
    GameObject& holder = SceneManager::Get().PersistentScene().CreateGameObject("TexturesController");
    TexturesController& textures = holder.AddComponent<TexturesController>();
    RemotePuzzleTexturesConfig puzzles;
    puzzles.BaseUrl = server.Url("");
    textures.SetData(puzzles, std::nullopt, std::nullopt, std::nullopt, true, true);

    std::map<std::string, PuzzleItemView*> tiles;
    std::map<std::string, PuzzleModel::ModelPtr> entries;
    for (const char* id : {"ok.jpg", "tiny.jpg", "gone.jpg"}) {
        entries[id] = Entry(id);
        entries[id]->Texture.reset();
        tiles[id] = &Tile();
        tiles[id]->UpdateViews(entries[id]);
    }
    const auto runUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    };
    ASSERT_TRUE(runUntil([&] {
        return entries["ok.jpg"]->Texture && textures.IsTextureDownloadFailed("tiny.jpg", false) &&
               textures.IsTextureDownloadFailed("gone.jpg", false);
    }));
    EXPECT_FALSE(tiles["ok.jpg"]->IsPictureUnavailableShown());
    EXPECT_TRUE(tiles["tiny.jpg"]->IsPictureUnavailableShown());
    EXPECT_TRUE(tiles["gone.jpg"]->IsPictureUnavailableShown());
    GameObject* band = test::FindUnder(tiles["gone.jpg"]->Parts().previewImage->GetTransform(), "PictureUnavailable");
    ASSERT_NE(band, nullptr);
    const GameObject* label = test::FindUnder(band->GetTransform(), "Label");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->GetComponent<LocalizedText>(), nullptr);
    EXPECT_EQ(label->GetComponent<LocalizedText>()->Key(), PuzzleItemView::PictureUnavailableKey);

    // A recycled tile bound to a picture known to be unavailable says so at once.
    tiles["ok.jpg"]->UpdateViews(entries["gone.jpg"]);
    EXPECT_TRUE(tiles["ok.jpg"]->IsPictureUnavailableShown());
    tiles["ok.jpg"]->UpdateViews(entries["ok.jpg"]);
    EXPECT_FALSE(tiles["ok.jpg"]->IsPictureUnavailableShown());

    // The host gets the picture; the retry brings it to the tile.
    serve("gone.jpg", test::TestPictures::Jpeg(256, 256));
    ASSERT_TRUE(runUntil([&] { return entries["gone.jpg"]->Texture != nullptr; }));
    EXPECT_FALSE(tiles["gone.jpg"]->IsPictureUnavailableShown());
    SceneManager::Get().PersistentScene().Clear();
}

TEST_F(PuzzleItemViewTest, SpecialPieceBubbleOpensByItselfOncePerRunAndOnATapOfItsBadge) {
    UserDataStorage::SetSpecialPiece(true);
    SpecialPieceController::ShowAutoMessage = true;
    PuzzleItemView& first = Tile();
    PuzzleItemView& second = Tile();
    Frame();
    first.UpdateViews(Entry("one", true, true));
    second.UpdateViews(Entry("two", true, true));
    ASSERT_EQ(first.Model()->SpecialPuzzlePieceState, static_cast<int>(SpecialPuzzlePieceState::NotStarted));
    EXPECT_TRUE(Shown(first.Parts().specialPieceRoot));
    EXPECT_TRUE(Shown(first.Parts().specialPanelPieceNotComplete));
    EXPECT_FALSE(Shown(first.Parts().specialPanelPieceComplete));
    EXPECT_TRUE(first.IsMessageShown());
    // No strings loaded here: the entry shows as its key, never as an empty bubble.
    EXPECT_EQ(first.Parts().specialPieceMessage->GetText(), "msg_special_piece_find");
    EXPECT_FALSE(second.IsMessageShown());  // one automatic bubble per run

    // A tap on the other badge opens its bubble and closes the first.
    second.ShowSpecialPieceMessage(false);
    EXPECT_TRUE(second.IsMessageShown());
    EXPECT_FALSE(first.IsMessageShown());
    // It closes by itself after its time, on real time even while the game is paused.
    Time::SetTimeScale(0);
    for (int i = 0; i < static_cast<int>(second.SpecialPieceMessageTimer() * 60) + 5; ++i) Frame();
    Time::SetTimeScale(1);
    EXPECT_FALSE(second.IsMessageShown());

    // No automatic bubble on later binds in this run.
    first.UpdateViews(Entry("three", true, true));
    EXPECT_FALSE(first.IsMessageShown());

    // A picture without a special piece hides the badge.
    first.UpdateViews(Entry("plain"));
    EXPECT_FALSE(Shown(first.Parts().specialPieceRoot));
}

}  // namespace
}  // namespace jigsaw
