// The rows of a picture list: one row model per row, its kind fixed when made (views holders are
// matched to rows by it), with the catalogue entries it shows in display order.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "content/catalogue/PuzzleModel.h"

namespace jigsaw {

enum class PuzzleScrollModelType : std::int32_t { Standard, Featured, Categories, Collections, CollectionDetail };

std::string_view ModelTypeName(PuzzleScrollModelType type);

class PuzzleScrollBaseModel {
public:
    virtual ~PuzzleScrollBaseModel() = default;

    const PuzzleScrollModelType CachedType;
    PuzzleModel::ModelList TextureModels;
    float weight = 0;
    float aspectRatio = 1;
    float computedPreferredWidth = 0;
    bool hasPendingFlexibleWidthChange = true;

    float ComputedPreferredHeight() const { return aspectRatio != 0 ? computedPreferredWidth / aspectRatio : 0.0f; }

protected:
    PuzzleScrollBaseModel(PuzzleScrollModelType type, PuzzleModel::ModelList textures)
        : CachedType(type), TextureModels(std::move(textures)) {}
};

// Up to rowsCount puzzles.
class PuzzleScrollStandardModel : public PuzzleScrollBaseModel {
public:
    explicit PuzzleScrollStandardModel(PuzzleModel::ModelList t)
        : PuzzleScrollBaseModel(PuzzleScrollModelType::Standard, std::move(t)) {}
};

// The whole featured list of the main list.
class PuzzleScrollFeaturedModel : public PuzzleScrollBaseModel {
public:
    explicit PuzzleScrollFeaturedModel(PuzzleModel::ModelList t)
        : PuzzleScrollBaseModel(PuzzleScrollModelType::Featured, std::move(t)) {}
};

// One category.
class PuzzleScrollCategoriesModel : public PuzzleScrollBaseModel {
public:
    explicit PuzzleScrollCategoriesModel(PuzzleModel::ModelList t)
        : PuzzleScrollBaseModel(PuzzleScrollModelType::Categories, std::move(t)) {}
};

// One collection.
class PuzzleScrollCollectionsModel : public PuzzleScrollBaseModel {
public:
    explicit PuzzleScrollCollectionsModel(PuzzleModel::ModelList t)
        : PuzzleScrollBaseModel(PuzzleScrollModelType::Collections, std::move(t)) {}
};

// Up to rowsCount puzzles of one collection, with their coin prices.
class PuzzleScrollCollectionDetailModel : public PuzzleScrollBaseModel {
public:
    explicit PuzzleScrollCollectionDetailModel(PuzzleModel::ModelList t)
        : PuzzleScrollBaseModel(PuzzleScrollModelType::CollectionDetail, std::move(t)) {}
};

using PuzzleScrollModelPtr = std::shared_ptr<PuzzleScrollBaseModel>;
using PuzzleScrollModels = std::vector<PuzzleScrollModelPtr>;

}  // namespace jigsaw
