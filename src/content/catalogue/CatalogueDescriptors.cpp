/*
 * Holds the parsed catalogue lists and answers lookups by scanning them in order, the first match
 * winning. SetData replaces whole lists, and the game's own category is stored a second time
 * outside them so that it can be put back. Lookups return references and pointers into the held
 * lists, so a later SetData or SetOwnCategory can leave them dangling.
 */
#include "content/catalogue/CatalogueDescriptors.h"

#include <set>
#include <string>
#include <utility>

namespace jigsaw {

namespace {

const CatalogueDescriptors::Textures& NoTextures() {
    // Static, so the reference handed out for an unknown id outlives the call.
    static const CatalogueDescriptors::Textures empty;
    return empty;
}

template <class Group>
const CatalogueDescriptors::Textures& TexturesOf(const std::vector<Group>& groups, std::string_view id) {
    for (const Group& g : groups)
        if (g.Id == id) return g.Textures;
    return NoTextures();
}

template <class T>
void Keep(std::optional<T>& incoming, T& held) {
    if (incoming) held = std::move(*incoming);
}

}  // namespace

void CatalogueDescriptors::SetData(std::optional<RemotePuzzleTexturesConfig> puzzles,
                                   std::optional<RemotePuzzleTexturesConfig> firstPage,
                                   std::optional<RemoteCategoriesTexturesConfig> categories,
                                   std::optional<RemoteCollectionsTexturesConfig> collections) {
    Keep(puzzles, _puzzles);
    Keep(firstPage, _firstPage);
    if (categories) {
        Keep(categories, _categories);
        // The new list has just overwritten the one that held the own category, so it is appended
        // again from the copy in _own.
        if (_own) SetOwnCategory(_own);
    }
    Keep(collections, _collections);
}

void CatalogueDescriptors::SetOwnCategory(std::optional<RemoteCategoryTextures> category) {
    auto& list = _categories.Categories;
    // The erase needs the old id, so it runs before _own is replaced. It also drops a descriptor
    // category with that same id, which keeps the own one from appearing twice after SetData.
    if (_own) std::erase_if(list, [this](const RemoteCategoryTextures& c) { return c.Id == _own->Id; });
    _own = std::move(category);
    if (_own) list.push_back(*_own);
}

const CatalogueDescriptors::Textures& CatalogueDescriptors::GetTexturesByCategory(std::string_view id) const {
    return TexturesOf(_categories.Categories, id);
}

const CatalogueDescriptors::Textures& CatalogueDescriptors::GetTexturesByCollection(std::string_view id) const {
    return TexturesOf(_collections.Collections, id);
}

std::vector<const RemotePuzzleTextureData*> CatalogueDescriptors::CreditedPictures() const {
    std::vector<const RemotePuzzleTextureData*> found;
    std::set<std::string, std::less<>> seen;
    auto visit = [&](const Textures& textures) {
        // An id counts as seen only when its entry has a credit, so an uncredited entry in the
        // main list does not hide a credited one for the same picture in a later list.
        for (const RemotePuzzleTextureData& t : textures)
            if (t.Credit && seen.insert(t.Id).second) found.push_back(&t);
    };
    visit(_puzzles.Textures);
    visit(_firstPage.Textures);
    for (const auto& g : _categories.Categories) visit(g.Textures);
    for (const auto& g : _collections.Collections) visit(g.Textures);
    return found;
}

const PictureCredit* CatalogueDescriptors::FindCredit(std::string_view id) const {
    auto find = [&](const Textures& textures) -> const PictureCredit* {
        // A matching entry without a credit does not end the search; the lists after it may still
        // supply one.
        for (const RemotePuzzleTextureData& t : textures)
            if (t.Id == id && t.Credit) return &*t.Credit;
        return nullptr;
    };
    if (const PictureCredit* c = find(_puzzles.Textures)) return c;
    if (const PictureCredit* c = find(_firstPage.Textures)) return c;
    for (const auto& g : _categories.Categories)
        if (const PictureCredit* c = find(g.Textures)) return c;
    for (const auto& g : _collections.Collections)
        if (const PictureCredit* c = find(g.Textures)) return c;
    return nullptr;
}

}  // namespace jigsaw
