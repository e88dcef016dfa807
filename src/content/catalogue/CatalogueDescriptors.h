// The four catalogue descriptors of the last configuration pass and the lookups the catalogue and
// the picture cache make in them. A descriptor that failed to parse keeps the previous one.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "content/catalogue/RemoteTexturesConfigs.h"

namespace jigsaw {

class CatalogueDescriptors {
public:
    using Textures = std::vector<RemotePuzzleTextureData>;

    // A descriptor given as none (it did not parse) leaves the one held unchanged.
    void SetData(std::optional<RemotePuzzleTexturesConfig> puzzles,
                 std::optional<RemotePuzzleTexturesConfig> firstPage,
                 std::optional<RemoteCategoriesTexturesConfig> categories,
                 std::optional<RemoteCollectionsTexturesConfig> collections);

    // A category the game makes itself (the player's own pictures), kept last among the categories
    // through every SetData; replaced by id, none removes it.
    void SetOwnCategory(std::optional<RemoteCategoryTextures> category);
    // The id of that category, or empty.
    std::string_view OwnCategoryId() const { return _own ? std::string_view(_own->Id) : std::string_view(); }

    const RemotePuzzleTexturesConfig& PuzzlesConfig() const { return _puzzles; }
    const RemotePuzzleTexturesConfig& PuzzlesConfigFirstPage() const { return _firstPage; }

    const Textures& GetAllTextures() const { return _puzzles.Textures; }
    const Textures& GetAllFirstPageTextures() const { return _firstPage.Textures; }
    const std::vector<RemoteCategoryTextures>& GetAllCategories() const { return _categories.Categories; }
    const std::vector<RemoteCollectionTextures>& GetAllCollections() const { return _collections.Collections; }
    // The pictures of the first group with that id; empty when there is none.
    const Textures& GetTexturesByCategory(std::string_view id) const;
    const Textures& GetTexturesByCollection(std::string_view id) const;
    // The credit of a picture wherever a descriptor lists it; none when no entry carries one.
    const PictureCredit* FindCredit(std::string_view id) const;
    // Every credited picture once, in the order the main list, first page, categories and
    // collections name them.
    std::vector<const RemotePuzzleTextureData*> CreditedPictures() const;

private:
    RemotePuzzleTexturesConfig _puzzles;
    RemotePuzzleTexturesConfig _firstPage;
    RemoteCategoriesTexturesConfig _categories;
    RemoteCollectionsTexturesConfig _collections;
    std::optional<RemoteCategoryTextures> _own;
};

}  // namespace jigsaw
