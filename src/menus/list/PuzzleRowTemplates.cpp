/*
 * Builds each kind of row as scene objects: Row makes the empty strip, TilesRow fills it with
 * evenly placed tiles, and FeaturedRow lays out a header and a carousel by hand. Default pairs
 * each builder with its size for the list that creates the rows. Tiles are added in display order,
 * because a row later gives entry i to tile i.
 */
#include "menus/list/PuzzleRowTemplates.h"

#include "menus/tiles/CategoryPuzzleItemView.h"
#include "menus/tiles/CollectionDetailPuzzleItemView.h"
#include "menus/tiles/CollectionPuzzlesItemView.h"
#include "menus/tiles/FeaturedPuzzlesItemView.h"
#include "menus/tiles/PuzzleTileFactory.h"
#include "menus/tiles/StickyHorizontalScroll.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

namespace {

// Tile positions are worked out from this width and not from the row's actual one, which stretches
// with its parent.
constexpr float RowWidth = 1080;


// The anchors stretch the row along its parent's top edge, so a size delta of 0 means full width
// while the y value is the plain height. The same height is stored in the row because the view
// holder reads it back to size the row's root.
PuzzleItemsRowView& Row(Transform& parent, const char* name, float height) {
    GameObject& go = parent.GetGameObject().GetScene().CreateUIObject(name, &parent);
    auto& rt = static_cast<RectTransform&>(go.GetTransform());
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, height});
    auto& row = go.AddComponent<PuzzleItemsRowView>();
    row.SetViewHeight(height);
    return row;
}

// Tiles side by side, centred across the row.
void PlaceInRow(PuzzleItemView& tile, int slot, int count, float width) {
    RectTransform& rt = RectOf(tile);
    // Half of the width the tiles leave free goes on each side. Two tiles 500 wide leave 80, so
    // the margin is 40 and the centres lie at 40 + 250 = 290 and 790.
    const float margin = (RowWidth - width * static_cast<float>(count)) * 0.5f;
    rt.SetAnchors({0, 0.5f}, {0, 0.5f});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition({margin + width * (static_cast<float>(slot) + 0.5f), 0});
}

// make receives the row's transform so that the tile can be created under it; the placing here
// then overrides the tile's anchors and pivot.
template <class Make>
PuzzleItemsRowView& TilesRow(Transform& parent, const char* name, float height, int count, float width, Make make) {
    PuzzleItemsRowView& row = Row(parent, name, height);
    for (int i = 0; i < count; ++i) {
        PuzzleItemView& tile = make(row.GetTransform());
        PlaceInRow(tile, i, count, width);
        row.AddView(tile);
    }
    return row;
}

}  // namespace

PuzzleItemsRowView& PuzzleRowTemplates::StandardRow(Transform& parent) {
    return TilesRow(parent, "PuzzlesRow", StandardRowHeight, 2, PuzzleTileFactory::TileSide,
                    [](Transform& p) -> PuzzleItemView& { return PuzzleTileFactory::PuzzleTile(p); });
}

PuzzleItemsRowView& PuzzleRowTemplates::CollectionDetailRow(Transform& parent) {
    return TilesRow(parent, "CollectionPuzzlesRow", StandardRowHeight, 2, PuzzleTileFactory::TileSide,
                    [](Transform& p) -> PuzzleItemView& { return PuzzleTileFactory::CollectionDetailTile(p); });
}

// With a single tile the margin puts its centre at 540, the middle of the 1080 width, whatever the
// tile's own width.
PuzzleItemsRowView& PuzzleRowTemplates::CategoriesRow(Transform& parent) {
    return TilesRow(parent, "CategoryRow", WideRowHeight, 1, PuzzleTileFactory::WideTileSize.x,
                    [](Transform& p) -> PuzzleItemView& { return PuzzleTileFactory::CategoryTile(p); });
}

PuzzleItemsRowView& PuzzleRowTemplates::CollectionsRow(Transform& parent) {
    return TilesRow(parent, "CollectionRow", WideRowHeight, 1, PuzzleTileFactory::WideTileSize.x,
                    [](Transform& p) -> PuzzleItemView& { return PuzzleTileFactory::CollectionTile(p); });
}

// The carousel has a fixed set of three tiles; those left without an entry are hidden when the row
// is updated.
PuzzleItemsRowView& PuzzleRowTemplates::FeaturedRow(Transform& parent) {
    const UiSkin& skin = UiSkin::Get();
    PuzzleItemsRowView& row = Row(parent, "FeaturedRow", FeaturedRowHeight);
    Text& header = UiFactory::LocalizedLabel(row.GetTransform(), "Header", "menu_todays_picks", TextStyle::Heading,
                                    skin.palette.textPrimary, TextAnchor::MiddleLeft, true);
    RectTransform& hr = RectOf(header);
    hr.SetAnchors({0, 1}, {1, 1});
    hr.SetPivot({0.5f, 1});
    // With stretched anchors a negative width is an inset: -96 leaves 48 free on the left and on
    // the right.
    hr.SetSizeDelta({-96, 90});
    hr.SetAnchoredPosition({0, -8});

    const Vector2 tile = PuzzleTileFactory::FeaturedTileSize;
    // The carousel stands on the row's bottom edge and the header hangs from the top, so both
    // share FeaturedRowHeight. The header takes 8 + 90 = 98 of the 780, which leaves 682 for
    // tile.y + 60.
    ScrollRect& scroll = UiFactory::ScrollArea(row.GetTransform(), "Carousel", {RowWidth, tile.y + 60}, true, false);
    RectTransform& sr = RectOf(scroll);
    sr.SetAnchors({0, 0}, {1, 0});
    sr.SetPivot({0.5f, 0});
    sr.SetSizeDelta({0, tile.y + 60});
    sr.SetAnchoredPosition({0, 0});
    auto& sticky = scroll.GetGameObject().AddComponent<StickyHorizontalScroll>();
    sticky.SetUnselectedItemScale(0.92f);

    constexpr float spacing = 36;
    // This margin centres the first tile in the row at the start. A tile 800 wide gives 140, and
    // with the spacing of 36 the centres fall at 540, 1376 and 2212.
    const float first = (RowWidth - tile.x) * 0.5f;
    std::vector<Ref<RectTransform>> items;
    // The order has to match the featured list that PuzzleListFill builds when a collection joins
    // two pictures: picture, collection, picture.
    static constexpr FeatureType types[] = {FeatureType::DAILY, FeatureType::COLLECTION, FeatureType::EDITOR_CHOICE};
    // The bound repeats the length of types, so a new kind of tile needs both changed.
    for (int i = 0; i < 3; ++i) {
        FeaturedPuzzlesItemView& view = PuzzleTileFactory::FeaturedTile(*scroll.Content(), types[i]);
        RectTransform& rt = RectOf(view);
        rt.SetAnchors({0, 0.5f}, {0, 0.5f});
        rt.SetPivot({0.5f, 0.5f});
        rt.SetAnchoredPosition({first + tile.x * 0.5f + static_cast<float>(i) * (tile.x + spacing), 0});
        // Each tile is registered twice: with the row, which gives it an entry, and with the
        // carousel through items.
        row.AddView(view);
        items.emplace_back(&rt);
    }
    sticky.SetItems(std::move(items));
    sticky.FitContent();
    return row;
}

// The heights here repeat those the builders use, so a change to one belongs in the shared
// constant. Only the standard row also gets a maker for single tiles, which can serve to change a
// row's tile count.
PuzzleViewsScrollParams PuzzleRowTemplates::Default() {
    PuzzleViewsScrollParams p;
    p.standardPuzzlesRow = {RowWidth, StandardRowHeight, &StandardRow};
    p.standardPuzzleView = [](Transform& parent) -> PuzzleItemView& { return PuzzleTileFactory::PuzzleTile(parent); };
    p.featuredSection = {RowWidth, FeaturedRowHeight, &FeaturedRow};
    p.categoriesSection = {RowWidth, WideRowHeight, &CategoriesRow};
    p.collectionsSection = {RowWidth, WideRowHeight, &CollectionsRow};
    p.collectionDetailSection = {RowWidth, StandardRowHeight, &CollectionDetailRow};
    return p;
}

}  // namespace jigsaw
