/*
 * These tests run the picture list panel inside the fixture's scene: a catalogue is made, a panel
 * of one list kind is built over it, and the rows in its adapter are compared with what the
 * catalogue should give. Taps go to the panel directly or through the input path, and the outcome
 * is read from the last route, the stored selection and the popups in the scene. Settings and
 * stored progress are shared state that the panel picks up while it builds, so tests write them
 * before building it. Tests with several cases restart the fixture between them where leftovers
 * would change the result.
 */
#include <gtest/gtest.h>

#include "PuzzleListFixture.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "economy/coins/UnlockCollectionScreen.h"
#include "economy/coins/UnlockPuzzleScreen.h"
#include "menus/list/FeaturedSection.h"
#include "menus/list/PuzzleViewsScrollAdapter.h"
#include "menus/tiles/PuzzleItemView.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {
namespace {

using test::CatalogueSpec;
using test::PuzzleListFixture;
using test::Spec;

class PuzzlesSelectionPanelTest : public PuzzleListFixture {
protected:
    // Mixing collections into the main list is switched off before the base class tears down, so a
    // test that turned it on does not change the rows of the next one.
    void TearDown() override {
        UserDataStorage::SetCollectionsAddOnMainList(false);
        PuzzleListFixture::TearDown();
    }
    static PuzzleModel::ModelPtr Find(const std::string& name) { return PuzzleModel::GetInstance().FindByName(name); }
    // Reduces the list to its row types, so that the order of a whole list can be compared in one
    // expectation.
    static std::vector<PuzzleScrollModelType> Kinds(const PuzzlesSelectionPanel& panel) {
        std::vector<PuzzleScrollModelType> kinds;
        for (const auto& row : panel.Adapter()->Data()) kinds.push_back(row->CachedType);
        return kinds;
    }
    // A popup on screen (a popup that was never opened reads as shown while it is inactive).
    template <class T>
    bool IsOpen() {
        T* screen = Screen<T>();
        return screen != nullptr && screen->GetGameObject().IsActiveInHierarchy() && screen->IsShown();
    }
    template <class T>
    T* Screen() {
        T* found = nullptr;
        // GetComponent may return a component of a class derived from T, so the exact type is
        // compared as well; otherwise one popup could be taken for another. The walk does not stop
        // at a match, so the last one found is returned.
        ActiveScene().ForEachObject([&found](const GameObject& go) {
            if (T* c = go.GetComponent<T>(); c != nullptr && typeid(*c) == typeid(T)) found = c;
        });
        return found;
    }
};

// Works through 14 pictures and 3 collections. Two pictures and one collection fill the featured
// row, the other 12 pictures make 6 rows of two, and the two remaining collections go in at
// multiples of the frequency 2. That is 1 + 6 + 2 = 9 rows.
TEST_F(PuzzlesSelectionPanelTest, MainListShowsTodaysPairThenEveryOtherPictureWithCollectionsMixedIn) {
    // Both settings have to be in place before the panel is built, because the rows are already
    // checked right after BuildPanel returns.
    UserDataStorage::SetCollectionsAddOnMainList(true);
    UserDataStorage::FreqCollectionsInMainList = 2;
    MakeCatalogue(Spec(14, 3));
    PuzzlesSelectionPanel& panel = BuildPanel(MenuListType::All);
    ASSERT_TRUE(panel.IsInitialised());
    const PuzzleScrollModels& rows = panel.Adapter()->Data();
    ASSERT_FALSE(rows.empty());

    // Row 0: the daily pair with a random collection in second place.
    ASSERT_EQ(rows[0]->CachedType, PuzzleScrollModelType::Featured);
    const PuzzleModel::ModelList& featured = rows[0]->TextureModels;
    ASSERT_EQ(featured.size(), 3u);
    ASSERT_NE(panel.FeatureCollection(), nullptr);
    EXPECT_EQ(featured[1], panel.FeatureCollection());
    EXPECT_TRUE(featured[0]->IsDaily);
    // The first two entries of the catalogue's own "show all" order are the daily pair. The
    // featured row puts the collection between them, so they sit at places 0 and 2.
    const PuzzleModel::ModelList all = PuzzleModel::GetInstance().GetDataForShowAll();
    EXPECT_EQ(featured[0], all[0]);
    EXPECT_EQ(featured[2], all[1]);

    // 12 other pictures in 6 rows; the two collections that are not featured at rows 2 and 4.
    using K = PuzzleScrollModelType;
    EXPECT_EQ(Kinds(panel), (std::vector<K>{K::Featured, K::Standard, K::Collections, K::Standard, K::Collections,
                                            K::Standard, K::Standard, K::Standard, K::Standard}));
    std::size_t pictures = 0;
    for (const auto& row : rows) {
        if (row->CachedType == K::Collections) {
            // The featured collection is drawn at random, so the test cannot name it; it asks the
            // panel which one was taken and checks that no mixed-in row repeats it.
            EXPECT_NE(row->TextureModels[0], panel.FeatureCollection());
        }
        if (row->CachedType != K::Standard) continue;
        // The daily pair is already on top and must not come again further down. Together with the
        // count of 12 this shows that the other pictures were neither lost nor doubled by the
        // split.
        for (const auto& m : row->TextureModels) EXPECT_FALSE(m == featured[0] || m == featured[2]) << m->Name;
        pictures += row->TextureModels.size();
    }
    EXPECT_EQ(pictures, 12u);
}

// Row counts come from two pictures to a row: 7 pictures leave 5 after the featured pair, which
// take 3 rows. Collections and categories take a row each, and the category list has one extra row
// in front.
TEST_F(PuzzlesSelectionPanelTest, ListKindsBuildTheirRowsAndEmptyOnesSayAndReportIt) {
    struct Case {
        MenuListType type;
        CatalogueSpec spec;
        std::size_t rows;
        const char* emptyEvent;  // sent exactly when the list is empty
    };
    const Case cases[] = {
        {MenuListType::All, Spec(0), 0, "action_home_tab_empty_page"},
        {MenuListType::All, Spec(7), 1 + 3, nullptr},  // featured pair, then 5 pictures in 3 rows
        {MenuListType::My, Spec(4), 0, "action_my_tab_empty_page"},
        {MenuListType::Categories, Spec(4, 0, 3), 1 + 3, nullptr},  // "All puzzles" first
        {MenuListType::Collections, Spec(4, 2), 2, nullptr},
        {MenuListType::Collections, Spec(4), 0, "action_collection_tab_empty_page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The test framework has already called SetUp once and will call TearDown once more at the
        // end, so tearing down first and setting up second keeps the pairs balanced. Each case
        // then starts with no events sent and no page left by the case before.
        TearDown();
        SetUp();
        MakeCatalogue(c.spec);
        PuzzlesSelectionPanel& panel = BuildPanel(c.type);
        EXPECT_EQ(panel.Adapter()->Data().size(), c.rows);
        // An empty list tells the player so instead of showing a blank page.
        EXPECT_EQ(ActiveScene().Find("EmptyPage") != nullptr, c.rows == 0);
        // All four events are looked at in every case, so an event sent for the wrong tab fails
        // too. The null test has to come first in the condition, since comparing a string_view
        // with a null pointer is undefined.
        for (const char* e : {"action_home_tab_empty_page", "action_my_tab_empty_page",
                              "action_categories_tab_empty_page", "action_collection_tab_empty_page"})
            EXPECT_EQ(WasSent(e), c.emptyEvent != nullptr && std::string_view(e) == c.emptyEvent) << e;
    }
}

// Any progress above 0 puts a picture in this list, finished ones included. The two stored games
// fill one row of two; a third picture needs a second row.
TEST_F(PuzzlesSelectionPanelTest, MyPuzzlesListsStartedAndFinishedPicturesAndRefreshesOnItsTab) {
    StoreProgress(PictureId(2), 6, 45);
    StoreProgress(PictureId(5), 4, 100);
    MakeCatalogue(Spec(8));
    PuzzlesSelectionPanel& panel = BuildPanel(MenuListType::My);
    ASSERT_EQ(panel.Adapter()->Data().size(), 1u);
    EXPECT_EQ(panel.Adapter()->Data()[0]->TextureModels.size(), 2u);

    // Find returns the shared catalogue entry, so the change reaches the model the panel reads.
    // The list itself only shows it after OnTabSelected builds the rows again.
    Find(PictureId(7))->Progress = 10;  // a game played since
    panel.OnTabSelected();
    ASSERT_EQ(panel.Adapter()->Data().size(), 2u);
    EXPECT_TRUE(WasSent("scr_my_puzzles_tab"));
}

// The selection is stored whatever the route is, also for a locked picture, since the screens that
// follow read it from the store.
TEST_F(PuzzlesSelectionPanelTest, TapsRouteByLockProgressAndListKindAndStoreTheSelection) {
    StoreProgress(PictureId(1), 6, 45);
    StoreProgress(PictureId(2), 8, 100);
    UserDataStorage::SetCollectionsAddOnMainList(true);
    MakeCatalogue(Spec(6, 2, 0, {3}));
    PuzzlesSelectionPanel& panel = BuildPanel(MenuListType::All);
    struct Case {
        std::string name;
        PuzzleRoute route;
    };
    // The locked picture comes last so that its unlock screen is the one the frames after the loop
    // open.
    const Case cases[] = {
        {PictureId(1), PuzzleRoute::ResumeOrRestart},
        {PictureId(2), PuzzleRoute::NewGame},  // finished: start over
        {PictureId(0), PuzzleRoute::NewGame},
        {PictureId(3), PuzzleRoute::UnlockPuzzle},
    };
    for (const Case& c : cases) {
        panel.OnPuzzleSelected(*Find(c.name));
        EXPECT_EQ(panel.LastRoute(), c.route) << c.name;
        EXPECT_EQ(store.Store().GetString(Constants::SELECTED_SPRITE), c.name);
    }
    // The route is known at once, but the popup needs frames to become active and shown, so it is
    // checked only after some have run.
    Frames(40);
    EXPECT_TRUE(IsOpen<UnlockPuzzleScreen>());

    const PuzzleModel::ModelPtr collection = PuzzleModel::GetInstance().GetCollectionsData()[0];
    panel.OnPuzzleSelected(collection);
    EXPECT_EQ(panel.LastRoute(), PuzzleRoute::CollectionDetails);
    // A collection is stored under its own pair of keys, name and title, not under the key used
    // for pictures.
    EXPECT_EQ(store.Store().GetString(Constants::SELECTED_COLLECTION), collection->Name);
    EXPECT_EQ(store.Store().GetString(Constants::SELECTED_COLLECTION_TITLE), collection->Title);
}

TEST_F(PuzzlesSelectionPanelTest, CategoryAndCollectionListsOpenTheirDetailsOrTheUnlockScreen) {
    MakeCatalogue(Spec(4, 2, 2));
    // The lock is put on the shared entry after the catalogue is made and before the collections
    // panel exists. The first collection stays open, so the same panel gives both routes.
    const PuzzleModel::ModelPtr locked = PuzzleModel::GetInstance().GetCollectionsData()[1];
    locked->IsUnlocked = false;
    locked->State = 4;  // for coins
    PuzzlesSelectionPanel& categories = BuildPanel(MenuListType::Categories);
    const PuzzleModel::ModelPtr category = PuzzleModel::GetInstance().GetCategoriesData()[0];
    categories.OnPuzzleSelected(category);
    EXPECT_EQ(categories.LastRoute(), PuzzleRoute::CategoryDetails);
    EXPECT_EQ(store.Store().GetString(Constants::SELECTED_CATEGORY), category->Name);
    EXPECT_EQ(store.Store().GetString(Constants::SELECTED_CATEGORY_TITLE), category->Title);

    PuzzlesSelectionPanel& collections = BuildPanel(MenuListType::Collections);
    collections.OnPuzzleSelected(PuzzleModel::GetInstance().GetCollectionsData()[0]);
    EXPECT_EQ(collections.LastRoute(), PuzzleRoute::CollectionDetails);
    collections.OnPuzzleSelected(PuzzleModel::GetInstance().GetCollectionsData()[1]);
    EXPECT_EQ(collections.LastRoute(), PuzzleRoute::UnlockCollection);
    Frames(40);
    EXPECT_TRUE(IsOpen<UnlockCollectionScreen>());
    // Both unlock screens are looked for by exact type, so this also shows that the picture's
    // screen did not open in place of the collection's.
    EXPECT_FALSE(IsOpen<UnlockPuzzleScreen>());
}

// Goes through the real input path instead of calling the panel, which proves the wiring from the
// tile to the panel. Row 0 holds the featured pair, so row 1 is the first ordinary row, and its
// index is what is stored as last visited.
TEST_F(PuzzlesSelectionPanelTest, ATapOnATileByItsPictureNameReachesThePanel) {
    MakeCatalogue(Spec(6));
    PuzzlesSelectionPanel& panel = BuildPanel(MenuListType::All);
    const std::string id = panel.Adapter()->Data()[1]->TextureModels[1]->Name;
    Tap(id);
    EXPECT_EQ(panel.LastRoute(), PuzzleRoute::NewGame);
    EXPECT_EQ(store.Store().GetString(Constants::SELECTED_SPRITE), id);
    EXPECT_EQ(UserDataStorage::LastVisitedPuzzleIndex, 1);
}

// 600 pictures give one featured row and 598 / 2 = 299 others. The list is far longer than the
// screen, so the limit on holders fails if a view were made for each row.
TEST_F(PuzzlesSelectionPanelTest, ADragScrollsTheListAndOnlyRowsInViewHaveViews) {
    MakeCatalogue(Spec(600));
    PuzzlesSelectionPanel& panel = BuildPanel(MenuListType::All);
    PuzzleViewsScrollAdapter& list = *panel.Adapter();
    ASSERT_EQ(list.ItemCount(), 1 + 299);
    EXPECT_EQ(list.FirstBoundIndex(), 0);
    // Dragging from y 300 to 1700 moves the finger up the canvas and brings later rows in. The 20
    // frames after each drag let the list move on before the next touch.
    for (int i = 0; i < 6; ++i) {
        Drag({540, 300}, {540, 1700});
        Frames(20);
    }
    EXPECT_GT(list.FirstBoundIndex(), 8);
    EXPECT_LE(list.HolderCount(), 10);
    // Every tile in view shows a picture of its own row.
    for (const auto& h : list.VisibleHolders()) {
        // The cast holds because the holders of this adapter share that base. A reused holder must
        // show the model at its current index, otherwise it would still carry the row it had
        // before scrolling.
        auto& holder = static_cast<PuzzleScrollBaseViewHolder&>(*h);
        ASSERT_EQ(holder.ShownModel(), list.Data()[static_cast<std::size_t>(h->ItemIndex)]);
        EXPECT_EQ(holder.ItemsRowView()->View(0)->Model(), holder.ShownModel()->TextureModels[0]);
    }
}

// With 60 pictures the list has 1 + 29 = 30 rows. Index 3 scrolls to that row, index 0 is the top
// anyway, and 5000 lies past the end and leaves the list at the top instead of scrolling into
// empty space.
TEST_F(PuzzlesSelectionPanelTest, BackFromAGameTheListReopensAtTheLastTappedRow) {
    struct Case {
        int lastVisited;
        bool scrolled;
    };
    for (const Case c : {Case{3, true}, Case{0, false}, Case{5000, false}}) {
        TearDown();
        SetUp();
        MakeCatalogue(Spec(60));
        // Written before the panel is built, because the starting offset is taken from it during
        // the build.
        UserDataStorage::LastVisitedPuzzleIndex = c.lastVisited;
        PuzzlesSelectionPanel& panel = BuildPanel(MenuListType::All);
        const float offset = panel.Adapter()->Scroll()->Content()->AnchoredPosition().y;
        if (c.scrolled) {
            // The content is 24 units further than the row's own offset; the tolerance of 1 allows
            // for float rounding in the layout.
            EXPECT_NEAR(offset, panel.Adapter()->ItemOffset(c.lastVisited) + 24, 1.0f);
        } else {
            EXPECT_EQ(offset, 0.0f) << c.lastVisited;
        }
    }
}

TEST_F(PuzzlesSelectionPanelTest, RefreshesKeepTheMainListAndCategoriesAndRebuildTheOthers) {
    MakeCatalogue(Spec(9, 2, 2));
    for (MenuListType type : {MenuListType::All, MenuListType::Categories, MenuListType::Collections}) {
        PuzzlesSelectionPanel& panel = BuildPanel(type);
        // The row list is copied, not referenced, so that the size before the update is still
        // known if the update replaces the rows.
        const PuzzleScrollModels before = panel.Adapter()->Data();
        ASSERT_FALSE(before.empty());
        panel.UpdateListData();
        EXPECT_EQ(panel.Adapter()->Data().size(), before.size()) << static_cast<int>(type);
        // Views may be bound again only in a later frame, so two run before checking that the list
        // still has rows on screen.
        Frames(2);
        EXPECT_GT(panel.Adapter()->VisibleHolders().size(), 0u);
    }
}

// The stored collection decides what this list shows. Its 3 locked pictures make two rows, 2 + 1,
// and a single button sells them together for the panel's price.
TEST_F(PuzzlesSelectionPanelTest, ACollectionsListOffersItsLockedPicturesAtOnceAndBuyingUnlocksThem) {
    UserDataStorage::SetCoinsEnabled(true);
    UserDataStorage::SetCurrency(100000);
    MakeCatalogue(Spec(8, 1, 0, {0, 1, 2}));
    const PuzzleModel::ModelPtr collection = PuzzleModel::GetInstance().GetCollectionsData()[0];
    store.Store().SetString(Constants::SELECTED_COLLECTION, collection->Name);
    store.Store().SetString(Constants::SELECTED_COLLECTION_TITLE, collection->Title);
    // The popup's first frame hides the detail lists the menu starts with; this one opens after it.
    Frames(1);
    PuzzlesSelectionPanel& panel = BuildPanel(MenuListType::CollectionsDetail);
    using K = PuzzleScrollModelType;
    EXPECT_EQ(Kinds(panel), (std::vector<K>{K::CollectionDetail, K::CollectionDetail}));
    EXPECT_EQ(ActiveScene().Find("Title")->GetComponent<Text>()->GetText(), collection->Title);
    // A price of 0 would let the currency check further down pass without anything being paid.
    ASSERT_GT(panel.CollectionPrice(), 0);
    // Each locked coin picture shows its price instead of the lock.
    auto* tile = ActiveScene().Find(PictureId(1))->GetTransform().Parent()->GetGameObject().GetComponent<PuzzleItemView>();
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->Parts().costView->IsActiveInHierarchy());
    EXPECT_FALSE(tile->Parts().lockView->IsActiveInHierarchy());

    // The price is kept before the tap, because after the purchase there is nothing left to sell
    // and the panel may answer differently.
    const int price = panel.CollectionPrice();
    Tap("PuzzlesBuyAll");
    EXPECT_EQ(UserDataStorage::Currency(), 100000 - price);
    for (int i : {0, 1, 2}) EXPECT_TRUE(Find(PictureId(i))->IsUnlocked) << i;
    EXPECT_FALSE(ActiveScene().Find("PuzzlesBuyAll") != nullptr);
    // This is the tile found before the purchase, so it also checks that the view is updated in
    // place and drops its price.
    EXPECT_FALSE(tile->Parts().costView->IsActiveInHierarchy());
    // This class's TearDown resets the collections setting but not the coins, so they are switched
    // off here.
    UserDataStorage::SetCoinsEnabled(false);
}

TEST_F(PuzzlesSelectionPanelTest, MainListScreenshot) {
    UserDataStorage::SetCollectionsAddOnMainList(true);
    UserDataStorage::SetSpecialPiece(true);
    UserDataStorage::FreqCollectionsInMainList = 2;
    MakeCatalogue(Spec(20, 2));
    // The first rows show every tile state; tiles read progress and locks when they are bound.
    const PuzzleModel::ModelList all = PuzzleModel::GetInstance().GetDataForShowAll();
    StoreProgress(all[2]->Name, 6, 45);
    StoreProgress(all[3]->Name, 6, 100);
    all[4]->IsUnlocked = false;
    all[5]->SpecialPieceConfig = true;
    BuildPanel(MenuListType::All);
    Frames(5);
    Screenshot("menus-main-list.png");
    Drag({540, 300}, {540, 1100});
    Frames(30);
    Screenshot("menus-main-list-scrolled.png");
    UserDataStorage::SetSpecialPiece(false);
}

}  // namespace
}  // namespace jigsaw
