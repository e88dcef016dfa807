// The tiles of the picture lists, built in code with the UI skin: square picture tiles (with the
// coin price variant of collection detail lists), wide category and collection tiles and the big
// featured tiles. Each returns the tile's view on a root node of the tile's size; the tappable card
// under it is renamed to the shown picture's id when bound.
#pragma once

#include <cstdint>

#include "platform/core/Vector2.h"

namespace jigsaw {

class CategoryPuzzleItemView;
class CollectionDetailPuzzleItemView;
class CollectionPuzzlesItemView;
class FeaturedPuzzlesItemView;
class PuzzleItemView;
class Transform;
enum class FeatureType : std::int32_t;

class PuzzleTileFactory {
public:
    static constexpr float TileSide = 516;
    static constexpr Vector2 WideTileSize{1080, 400};
    static constexpr Vector2 FeaturedTileSize{880, 620};

    static PuzzleItemView& PuzzleTile(Transform& parent);
    static CollectionDetailPuzzleItemView& CollectionDetailTile(Transform& parent);
    static CategoryPuzzleItemView& CategoryTile(Transform& parent);
    static CollectionPuzzlesItemView& CollectionTile(Transform& parent);
    static FeaturedPuzzlesItemView& FeaturedTile(Transform& parent, FeatureType type);
};

}  // namespace jigsaw
