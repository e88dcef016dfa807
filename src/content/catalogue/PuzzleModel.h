// The catalogue: the main list of pictures (first-page pictures first, the rest in a daily
// shuffle), the category and collection lists, and the queries the menus, the win screen and the
// loading pipeline make. Models are shared and changed in place; nothing is ever removed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue/CatalogueDescriptors.h"
#include "content/catalogue/PictureNameIndex.h"
#include "content/catalogue/TextureModel.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {

class PuzzleGrid;

class PuzzleModel {
public:
    using ModelPtr = std::shared_ptr<TextureModel>;
    using ModelList = std::vector<ModelPtr>;

    static constexpr std::string_view ALL_PUZZLES_NAME = "All puzzles.jpg";
    static constexpr std::string_view ALL_PUZZLES_TITLE = "All puzzles";
    static constexpr std::string_view START_SEED_KEY = "StartSeed";

    // The process's catalogue, created on first use.
    static PuzzleModel& GetInstance();

    explicit PuzzleModel(std::shared_ptr<const CatalogueDescriptors> descriptors = nullptr);
    // The descriptors the lists are built from (held by the picture cache).
    void SetDescriptors(std::shared_ptr<const CatalogueDescriptors> descriptors);
    const CatalogueDescriptors& Descriptors() const { return *_descriptors; }

    const ModelList& GetData();
    // Builds the main list for today's local date; nothing when it is not empty.
    void UpdatePuzzlesData();
    // The same for a date seed of year * 10000 + month * 100 + day.
    void UpdatePuzzlesData(int dateSeed);
    static int TodaySeed();

    void UpdateCategoriesData();
    const ModelList& GetCategoriesData();
    void UpdateCollectionsData();
    const ModelList& GetCollectionsData();

    ModelList GetDataForShowAll() const;
    ModelList GetDataByCategoryName(std::string_view id) const;
    ModelList GetDataByCollectionName(std::string_view id) const;
    void UnlockCollection(std::string_view id) const;
    // finished + "/" + total, for example "3/12".
    std::string GetPuzzlesStateInCollection(std::string_view id) const;
    ModelPtr GetRandomUnfinishedPuzzle() const;
    // Up to two pictures to play next: a locked one first if any, then unstarted open ones.
    ModelList FindNextPuzzles() const;
    ModelPtr FindByName(std::string_view name) const;
    // Re-reads progress and the special-piece state of one picture (after a game).
    void UpdatePuzzle(std::string_view pictureId) const;

    static bool isPuzzleDone(const TextureModel& model) { return model.Progress == 100; }
    void insertCategoryItem(std::size_t index, ModelPtr model);
    void insertCollectionItem(std::size_t index, ModelPtr model);

    // Merges picture entries into firstPageData (isFirstPage) or data, then tells the item views.
    void UpdatePuzzleInData(const CatalogueDescriptors::Textures& entries, bool isFirstPage);

    ModelList data;
    ModelList firstPageData;
    ModelList dataCategories;
    ModelList dataCollections;
    TexturePtr SelectedPuzzleBigSize;
    // The pieces cut on the loading screen; the game scene builds its board from them. Held by
    // pointer: the catalogue keeps the board's grid without depending on the board.
    std::shared_ptr<jigsaw::PuzzleGrid> PuzzleGrid;

private:
    static bool IsOpen(std::string_view id, int state);
    static void ReadProgress(TextureModel& model);
    // Adds the entries whose names target does not list yet; index describes target and grows with it.
    static void MergeInto(ModelList& target, PictureNameIndex& index, const CatalogueDescriptors::Textures& entries);
    ModelList InMainListOrder(const CatalogueDescriptors::Textures& entries) const;
    // The index of data, built again when data was changed from outside (it is public).
    PictureNameIndex& DataIndex() const;
    // The first position of name in data, or npos.
    std::size_t PositionOf(std::string_view name) const;

    std::shared_ptr<const CatalogueDescriptors> _descriptors;
    mutable PictureNameIndex _dataIndex;
};

}  // namespace jigsaw
