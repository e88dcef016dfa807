// The grid lists in a menu canvas: tiles per row from the screen's shape, rows of the row grid, the
// flat cell grid with collections mixed in, and a collection's buy-all offer with its prices.
#include <gtest/gtest.h>

#include <cmath>

#include "../list/PuzzleListFixture.h"
#include "content/config/AppController.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "economy/coins/ShopScreen.h"
#include "menus/grid/AdvancedGridListAdapter.h"
#include "menus/grid/GridItemsRowView.h"
#include "menus/grid/GridPuzzlesSelectionPanel.h"
#include "menus/grid/GridTemplates.h"
#include "menus/grid/SimpleGridPuzzlesSelectionPanel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {
namespace {

using test::PuzzleListFixture;
using test::Spec;

class GridPanelsTest : public PuzzleListFixture {
protected:
    void SetUp() override {
        PuzzleListFixture::SetUp();
        EconomyConfig economy;
        economy.UnlockPuzzlePrice = 50;
        economy.CollectionUnlockPriceFactor = 0.6f;
        auto& app = ActiveScene().CreateGameObject("App").AddComponent<AppController>();
        app.SetEconomyConfig(economy);
        AppController::SetInstance(&app);
    }
    void TearDown() override {
        AppController::SetInstance(nullptr);
        UserDataStorage::SetCoinsEnabled(false);
        UserDataStorage::SetCollectionsAddOnMainList(false);
        store.Store().DeleteKey("RowsCountKey");
        PuzzleListFixture::TearDown();
    }
    void SelectCategory(std::string_view name) {
        store.Store().SetString(Constants::SELECTED_CATEGORY, name);
        store.Store().SetString(Constants::SELECTED_CATEGORY_TITLE, name);
    }
    void SelectCollection(int index) {
        const PuzzleModel::ModelPtr c = PuzzleModel::GetInstance().GetCollectionsData().at(static_cast<std::size_t>(index));
        store.Store().SetString(Constants::SELECTED_COLLECTION, c->Name);
        store.Store().SetString(Constants::SELECTED_COLLECTION_TITLE, c->Title);
    }
    GridPuzzlesSelectionPanel& BuildGrid(MenuListType type) {
        // The popup's first frame hides the detail lists the menu starts with; these open after it.
        Frames(1);
        GridPuzzlesSelectionPanel& panel = GridPuzzlesSelectionPanel::Build(*canvas, type, "Grid");
        Frames(3);
        return panel;
    }
    static std::vector<std::size_t> RowSizes(const AdvancedGridListAdapter& adapter) {
        std::vector<std::size_t> sizes;
        for (const auto& row : adapter.Data()) sizes.push_back(row->TextureModels.size());
        return sizes;
    }
    static int ShownTiles(const PuzzleItemsRowView& row) {
        int shown = 0;
        for (int i = 0; i < row.ViewCount(); ++i) shown += row.View(i)->GetGameObject().IsActiveSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(GridPanelsTest, TilesPerRowFollowTheScreenShapeAndRowsTakeThatMany) {
    struct Case {
        float width, height;  // the screen; width / height is the ratio the count comes from
        int perRow;
        float side;
    };
    const Case cases[] = {
        {50, 100, 2, 516}, {56, 100, 2, 516}, {57, 100, 3, 344}, {60, 100, 3, 344},
        {74, 100, 3, 344}, {75, 100, 4, 258}, {80, 100, 4, 258}, {1080, 1920, 2, 516},
    };
    MakeCatalogue(Spec(9));
    SelectCategory(PuzzleModel::ALL_PUZZLES_NAME);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width / c.height);
        UserDataStorage::SetRowsCount(c.width, c.height);
        EXPECT_EQ(UserDataStorage::RowsCount(), c.perRow);
        EXPECT_FLOAT_EQ(UserDataStorage::GetGridSize(), c.side);
        GridPuzzlesSelectionPanel& panel = BuildGrid(MenuListType::CategoriesDetail);
        ASSERT_EQ(panel.rowsCount, c.perRow);
        ASSERT_FALSE(panel.Adapter()->VisibleHolders().empty());
        const auto* holder = static_cast<const PuzzleScrollBaseViewHolder*>(panel.Adapter()->VisibleHolders()[0].get());
        const PuzzleItemsRowView& row = *holder->ItemsRowView();
        EXPECT_EQ(row.ViewCount(), c.perRow);
        EXPECT_FLOAT_EQ(row.ViewHeight(), c.side);
        EXPECT_FLOAT_EQ(panel.Adapter()->ItemSize(0), c.side);
        EXPECT_FLOAT_EQ(RectOf(*row.View(0)).SizeDelta().x, c.side);
        // The row's tiles fit the screen's width side by side.
        const RectTransform& last = RectOf(*row.View(c.perRow - 1));
        EXPECT_LE(last.AnchoredPosition().x + c.side / 2, GridItemsRowView::RowWidth);
        Destroy(panel.GetGameObject());
        Frames(1);
    }
}

TEST_F(GridPanelsTest, ARefreshWithThreeARowCutsSevenPicturesIntoThreeThreeAndOne) {
    MakeCatalogue(Spec(7));
    SelectCategory(PuzzleModel::ALL_PUZZLES_NAME);
    UserDataStorage::SetRowsCount(60, 100);
    GridPuzzlesSelectionPanel& panel = BuildGrid(MenuListType::CategoriesDetail);
    PuzzleModel::GetInstance().GetData()[0]->Progress = 30;  // anything that makes a refresh worth it
    panel.UpdateListData();
    Frames(2);
    EXPECT_EQ(RowSizes(*panel.Adapter()), (std::vector<std::size_t>{3, 3, 1}));
    const auto& holders = panel.Adapter()->VisibleHolders();
    ASSERT_EQ(holders.size(), 3u);
    const auto& last = static_cast<const PuzzleScrollBaseViewHolder&>(*holders[2]);
    EXPECT_EQ(last.ItemsRowView()->ViewCount(), 3);
    EXPECT_EQ(ShownTiles(*last.ItemsRowView()), 1);  // the last row shows one tile and hides two
    // A collection's pictures come in rows of three as well, every one of them shown.
    MakeCatalogue([] {
        test::CatalogueSpec spec = Spec(7, 1);
        spec.picturesPerCollection = 7;
        return spec;
    }());
    SelectCollection(0);
    GridPuzzlesSelectionPanel& detail = BuildGrid(MenuListType::CollectionsDetail);
    EXPECT_EQ(RowSizes(*detail.Adapter()), (std::vector<std::size_t>{3, 3, 1}));
    const auto& first = static_cast<const PuzzleScrollBaseViewHolder&>(*detail.Adapter()->VisibleHolders()[0]);
    EXPECT_EQ(ShownTiles(*first.ItemsRowView()), 3);
}

TEST_F(GridPanelsTest, AFeaturedRowForFiveARowHasNoTemplateAndTheRestOfTheListStillShows) {
    MakeCatalogue(Spec(12));
    store.Store().SetInt("RowsCountKey", 5);
    GridPuzzlesSelectionPanel& panel = BuildGrid(MenuListType::All);
    ASSERT_EQ(panel.rowsCount, 5);
    ASSERT_FALSE(panel.Adapter()->Data().empty());
    EXPECT_EQ(panel.Adapter()->Data()[0]->CachedType, PuzzleScrollModelType::Featured);
    EXPECT_EQ(panel.Adapter()->GetHolderForIndex(0), nullptr);  // "Unrecognized model type: Featured"
    // The picture rows after it have their five tiles.
    const auto* row = static_cast<const PuzzleScrollBaseViewHolder*>(panel.Adapter()->GetHolderForIndex(1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ItemsRowView()->ViewCount(), 5);
}

TEST_F(GridPanelsTest, ACellGridHasACellPerEntryWithCollectionsMixedIntoTheMainList) {
    UserDataStorage::SetCollectionsAddOnMainList(true);
    UserDataStorage::FreqCollectionsInMainList = 3;
    MakeCatalogue(Spec(8, 3, 2));
    SimpleGridPuzzlesSelectionPanel& main =
        SimpleGridPuzzlesSelectionPanel::Build(*canvas, MenuListType::All, "Cells", &GridTemplates::PuzzleTile);
    Frames(3);
    const GridPuzzleScrollModels& cells = main.Adapter()->Models();
    // The daily pair with a collection between them, six other pictures, and the two collections
    // that are not featured at cells 3 and 6.
    ASSERT_EQ(cells.size(), 3u + 6u + 2u);
    using K = PuzzleScrollModelType;
    EXPECT_EQ(cells[1]->TextureModel, main.FeatureCollection());
    for (std::size_t i : {3u, 6u}) {
        EXPECT_EQ(cells[i]->CachedType, K::Collections) << i;
        EXPECT_NE(cells[i]->TextureModel, main.FeatureCollection());
    }
    EXPECT_EQ(main.Adapter()->RowsCount(), 2);
    EXPECT_EQ(main.Adapter()->ItemCount(), 6);  // eleven cells in rows of two

    SimpleGridPuzzlesSelectionPanel& categories = SimpleGridPuzzlesSelectionPanel::Build(
        *canvas, MenuListType::Categories, "CategoryCells", &GridTemplates::CategoryTile);
    Frames(3);
    EXPECT_EQ(categories.Adapter()->Models().size(), 3u);  // "All puzzles" and the two categories
    // A tap on a category's cell opens its list.
    Tap("category0");
    EXPECT_EQ(categories.LastRoute(), PuzzleRoute::CategoryDetails);
    EXPECT_EQ(store.Store().GetString(Constants::SELECTED_CATEGORY, ""), "category0");
}

TEST_F(GridPanelsTest, ACollectionsListOffersItsLockedPicturesAtADiscount) {
    UserDataStorage::SetCoinsEnabled(true);
    struct Case {
        std::vector<int> locked;
        bool offered;
        const char* oldPrice;
        const char* price;
    };
    const Case cases[] = {{{0, 1, 2, 3}, true, "200", "120"}, {{2}, false, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locked.size());
        TearDown();
        SetUp();
        UserDataStorage::SetCoinsEnabled(true);
        test::CatalogueSpec spec = Spec(8, 1, 0, c.locked);
        spec.picturesPerCollection = 6;
        MakeCatalogue(spec);
        SelectCollection(0);
        GridPuzzlesSelectionPanel& panel = BuildGrid(MenuListType::CollectionsDetail);
        const CollectionOfferView& offer = panel.Frame().offer;
        EXPECT_EQ(offer.IsShown(), c.offered);
        const RectTransform& list = RectOf(*panel.Frame().scroll);
        // The list ends at the bar while it shows, at the bottom otherwise.
        EXPECT_FLOAT_EQ(list.OffsetMin().y, c.offered ? CollectionOfferView::BarHeight : 0.0f);
        if (!c.offered) continue;
        EXPECT_EQ(offer.oldCostText->GetText(), c.oldPrice);
        EXPECT_EQ(offer.newCostText->GetText(), c.price);
        EXPECT_EQ(panel.CollectionPrice(), 120);
        // The strike line runs over the old price and a little past it.
        EXPECT_FLOAT_EQ(RectOf(*offer.line).SizeDelta().x, offer.oldCostText->RenderedWidth() + 80);
        EXPECT_TRUE(offer.line->IsActiveSelf());
    }
}

TEST_F(GridPanelsTest, BuyingTheOfferNeedsEnoughCoinsAndChargesOnlyForPicturesStillLocked) {
    UserDataStorage::SetCoinsEnabled(true);
    test::CatalogueSpec spec = Spec(8, 1, 0, {0, 1, 2, 3});
    spec.picturesPerCollection = 6;
    MakeCatalogue(spec);
    SelectCollection(0);
    GridPuzzlesSelectionPanel& panel = BuildGrid(MenuListType::CollectionsDetail);
    ShopScreen* shop = ActiveScene().FindObjectOfType<ShopScreen>(true);
    ASSERT_NE(shop, nullptr);

    UserDataStorage::SetCurrency(119);
    Tap("GridBuyAll");
    Frames(30);
    EXPECT_EQ(UserDataStorage::Currency(), 119);  // nothing charged
    EXPECT_TRUE(shop->GetGameObject().IsActiveInHierarchy());
    EXPECT_FALSE(PuzzleModel::GetInstance().FindByName(PictureId(0))->IsUnlocked);
    shop->ClosePopup();
    Frames(30);

    // One of them is unlocked elsewhere since the offer was shown: three are left, at 0.6 x 150.
    PuzzleModel::GetInstance().FindByName(PictureId(3))->IsUnlocked = true;
    UserDataStorage::SetCurrency(200);
    Tap("GridBuyAll");
    EXPECT_EQ(UserDataStorage::Currency(), 200 - 90);
    for (int i : {0, 1, 2}) EXPECT_TRUE(PuzzleModel::GetInstance().FindByName(PictureId(i))->IsUnlocked) << i;
    EXPECT_FALSE(panel.Frame().offer.IsShown());
    EXPECT_FLOAT_EQ(RectOf(*panel.Frame().scroll).OffsetMin().y, 0.0f);
}

}  // namespace
}  // namespace jigsaw
