/*
 * Makes the tiles and rows of the grid lists in code and hands them out as template functions.
 * Each tile starts in PuzzleTileFactory and ends in Fitted, which stretches its card and sizes it
 * to the stored grid size; category and collection tiles pass through Squared first, which turns a
 * wide tile into a square one. Rows are made without tiles. AdvancedParams puts the row functions
 * into a copy of the lists' default params. The grid size is read when a tile is made, so a tile
 * that exists already keeps its side until it is resized.
 */
#include "menus/grid/GridTemplates.h"

#include <algorithm>

#include "content/store/UserDataStorage.h"
#include "menus/grid/GridItemsRowView.h"
#include "menus/grid/ResizeView.h"
#include "menus/list/PuzzleRowTemplates.h"
#include "menus/tiles/CategoryPuzzleItemView.h"
#include "menus/tiles/CollectionDetailPuzzleItemView.h"
#include "menus/tiles/CollectionPuzzlesItemView.h"
#include "menus/tiles/PuzzleTileFactory.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {

namespace {

constexpr float CardInset = 16;

// The card follows the tile's size instead of keeping the template's, so one tile serves every grid.
PuzzleItemView& Fitted(PuzzleItemView& tile) {
    // The margins run left, bottom, right, top. A tile without a "Card" child is left as it is and
    // only gets the size below.
    if (Transform* card = tile.GetTransform().Find("Card")) RectOf(card->GetGameObject()).Stretch(CardInset, CardInset, CardInset, CardInset);
    auto& resize = tile.GetGameObject().AddComponent<ResizeView>();
    // Again with the tile's own layout element, in case the tile was made under a hidden parent.
    resize.layoutElement = tile.Parts().layoutElement;
    resize.Resize(UserDataStorage::GetGridSize());
    return tile;
}

// A wide tile made square: the picture cropped square, the title along the bottom over the shade.
PuzzleItemView& Squared(PuzzleItemView& tile) {
    // This is a copy: the changes to it reach the tile only through SetParts below, which must
    // come before Fitted reads the parts again.
    PuzzleItemParts parts = tile.Parts();
    parts.previewAspect = 1;
    if (Text* title = parts.textTitle.Get()) {
        // Long names wrap onto a second line rather than run off the tile.
        const float scale = std::clamp(UserDataStorage::GetGridSize() / PuzzleTileFactory::TileSide, 0.6f, 1.0f);
        // The heading shrinks with the tile but stays within 60 to 100 percent: a tile at half of
        // TileSide gives 0.5 and is held at 0.6, one at 1.5 times TileSide is held at 1.
        title->SetFontSize(UiFactory::FontSize(TextStyle::Heading) * scale);
        title->SetWrapping(true);
        title->SetLineSpacing(0.95f);
        RectOf(*title).Stretch(28, 22, 28, 0);
    }
    tile.SetParts(std::move(parts));
    if (Transform* go = tile.GetTransform().Find("Card/Preview/Go")) go->GetGameObject().SetActive(false);
    return Fitted(tile);
}

PuzzleItemsRowView& EmptyRow(Transform& parent, const char* name) {
    GameObject& go = parent.GetGameObject().GetScene().CreateUIObject(name, &parent);
    RectTransform& rt = RectOf(go);
    // Anchored along the parent's top edge, so a size delta of 0 in x means the parent's full
    // width, and the row hangs down from its top pivot.
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, PuzzleRowTemplates::StandardRowHeight});
    auto& row = go.AddComponent<GridItemsRowView>();
    row.SetViewHeight(PuzzleRowTemplates::StandardRowHeight);
    return row;
}

}  // namespace

PuzzleItemView& GridTemplates::PuzzleTile(Transform& parent) { return Fitted(PuzzleTileFactory::PuzzleTile(parent)); }

PuzzleItemView& GridTemplates::CollectionDetailTile(Transform& parent) {
    return Fitted(PuzzleTileFactory::CollectionDetailTile(parent));
}

PuzzleItemView& GridTemplates::CategoryTile(Transform& parent) { return Squared(PuzzleTileFactory::CategoryTile(parent)); }

PuzzleItemView& GridTemplates::CollectionTile(Transform& parent) {
    return Squared(PuzzleTileFactory::CollectionTile(parent));
}

PuzzleItemsRowView& GridTemplates::StandardRow(Transform& parent) { return EmptyRow(parent, "GridPuzzlesRow"); }

PuzzleItemsRowView& GridTemplates::CollectionDetailRow(Transform& parent) {
    return EmptyRow(parent, "GridCollectionPuzzlesRow");
}

PuzzleViewsScrollParams GridTemplates::AdvancedParams() {
    PuzzleViewsScrollParams p = PuzzleRowTemplates::Default();
    const float width = GridItemsRowView::RowWidth, height = PuzzleRowTemplates::StandardRowHeight;
    p.standardPuzzlesRow = {width, height, &StandardRow};
    p.standardPuzzleView = &PuzzleTile;
    // Sections 3 and 4 reuse the template of featuredSection.
    p.featuredSection3 = p.featuredSection;
    p.featuredSection4 = p.featuredSection;
    p.collectionDetailSection = {width, height, &CollectionDetailRow};
    return p;
}

}  // namespace jigsaw
