// The catalogue of the bundled host: which pictures are in the main list, the first page, the
// categories and the collections, with their availability states and special-piece marks, plus
// the cover pictures of the groups (each cover is a collage of member previews).
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tools/art/PictureSpec.h"
#include "tools/photos/PhotoList.h"

namespace jigsaw::tools {

class CatalogueBuilder {
public:
    struct Cover {
        std::string id;                    // preview file name of the group
        std::vector<std::string> members;  // pictures shown on the collage
    };

    explicit CatalogueBuilder(const std::vector<PictureSpec>& pictures);

    // Catalogue descriptors; ids are plain file names and "base_url" is left out, so the game
    // uses the host it was started with.
    nlohmann::ordered_json PuzzlesConfig() const;
    nlohmann::ordered_json PuzzlesConfigFirstPage() const;
    nlohmann::ordered_json CategoriesConfig() const;
    nlohmann::ordered_json CollectionsConfig() const;
    // Covers of every category and collection and of the catch-all "All puzzles.jpg".
    std::vector<Cover> Covers() const;
    // The titles shown for groups, which the string tables translate.
    std::vector<std::string> CategoryNames() const;
    std::vector<std::string> CollectionNames() const;

    static nlohmann::ordered_json Header();
    static nlohmann::ordered_json Entry(const std::string& id, int state, bool specialPiece);
    // The "credit" member of a photo's entry: title, author, licence and its page, source, changes
    // made, and the copyright notice where the licence asks for one.
    static nlohmann::ordered_json Credit(const PhotoSpec& photo);

private:
    struct Group {
        std::string id, name;
        int state;
        std::vector<size_t> pictures;  // indices into _pictures
    };
    nlohmann::ordered_json Entries(const std::vector<size_t>& indices) const;
    int StateOf(size_t index) const;
    bool HasSpecialPiece(size_t index) const;

    std::vector<PictureSpec> _pictures;
    std::vector<size_t> _main, _firstPage;
    std::vector<Group> _categories, _collections;
};

}  // namespace jigsaw::tools
