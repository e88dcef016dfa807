// The cells of the flat picture grid: one catalogue entry a cell, its kind fixed when made, with the
// layout fields the grid list sizes the cell from. The kinds are those of the rows of the lists.
#pragma once

#include <memory>
#include <vector>

#include "menus/list/PuzzleScrollBaseModel.h"

namespace jigsaw {

class GridPuzzleScrollBaseModel {
public:
    virtual ~GridPuzzleScrollBaseModel() = default;

    const PuzzleScrollModelType CachedType;
    PuzzleModel::ModelPtr TextureModel;
    float weight = 1;
    float aspectRatio = 1;
    float computedPreferredWidth = 0;
    bool hasPendingFlexibleWidthChange = true;

    float ComputedPreferredHeight() const { return aspectRatio != 0 ? computedPreferredWidth / aspectRatio : 0.0f; }

protected:
    GridPuzzleScrollBaseModel(PuzzleScrollModelType type, PuzzleModel::ModelPtr texture)
        : CachedType(type), TextureModel(std::move(texture)) {}
};

template <PuzzleScrollModelType Kind>
class GridPuzzleScrollModelOf : public GridPuzzleScrollBaseModel {
public:
    explicit GridPuzzleScrollModelOf(PuzzleModel::ModelPtr texture) : GridPuzzleScrollBaseModel(Kind, std::move(texture)) {}
};

class GridPuzzleScrollStandardModel : public GridPuzzleScrollModelOf<PuzzleScrollModelType::Standard> {
    using GridPuzzleScrollModelOf::GridPuzzleScrollModelOf;
};
class GridPuzzleScrollFeaturedModel : public GridPuzzleScrollModelOf<PuzzleScrollModelType::Featured> {
    using GridPuzzleScrollModelOf::GridPuzzleScrollModelOf;
};
class GridPuzzleScrollCategoriesModel : public GridPuzzleScrollModelOf<PuzzleScrollModelType::Categories> {
    using GridPuzzleScrollModelOf::GridPuzzleScrollModelOf;
};
class GridPuzzleScrollCollectionsModel : public GridPuzzleScrollModelOf<PuzzleScrollModelType::Collections> {
    using GridPuzzleScrollModelOf::GridPuzzleScrollModelOf;
};
class GridPuzzleScrollCollectionDetailModel : public GridPuzzleScrollModelOf<PuzzleScrollModelType::CollectionDetail> {
    using GridPuzzleScrollModelOf::GridPuzzleScrollModelOf;
};

using GridPuzzleScrollModelPtr = std::shared_ptr<GridPuzzleScrollBaseModel>;
using GridPuzzleScrollModels = std::vector<GridPuzzleScrollModelPtr>;

}  // namespace jigsaw
