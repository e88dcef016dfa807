#include <gtest/gtest.h>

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
#include "platform/scene/Scene.h"
#include "platform/ui/text/Text.h"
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
    EXPECT_EQ(first.Parts().specialPieceMessage->GetText(), PuzzleItemView::MsgFindPiece);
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
