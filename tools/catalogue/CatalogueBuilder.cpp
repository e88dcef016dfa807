#include "tools/catalogue/CatalogueBuilder.h"

#include <algorithm>
#include <optional>

#include "tools/photos/PhotoList.h"

namespace jigsaw::tools {
namespace {

constexpr int kFree = 0, kAds = 1, kCoins = 4;

struct GroupSpec {
    const char* id;
    const char* name;
    int state;
    std::vector<Family> families;
    int limit;  // at most this many pictures, 0 = all of the families
    std::optional<PhotoSubject> subject = std::nullopt;  // photos of this subject only
};

// A collection of photos by subject is made only with this many photos of it.
constexpr size_t kMinSubjectCollection = 4;

const std::vector<GroupSpec> kCategories = {
    {"category_photos.jpg", "Photos", kFree, {Family::Photo}, 0},
    {"category_landscapes.jpg", "Landscapes", kFree, {Family::Mountains}, 0},
    {"category_night_skies.jpg", "Night Skies", kFree, {Family::NightSky}, 0},
    {"category_fractals.jpg", "Fractals", kFree, {Family::Fractal}, 0},
    {"category_mosaics.jpg", "Mosaics", kFree, {Family::StainedGlass, Family::Kaleidoscope}, 0},
    {"category_patterns.jpg", "Patterns", kFree, {Family::Geometric}, 0},
    {"category_paintings.jpg", "Paintings", kFree, {Family::FlowField, Family::Marbling, Family::Cat}, 0},
};

// The collections grid shows the last first: the photo collections come after the painted ones there.
const std::vector<GroupSpec> kCollections = {
    {"collection_animals.jpg", "Animals", kFree, {Family::Photo}, 0, PhotoSubject::Animals},
    {"collection_flowers.jpg", "Flowers", kFree, {Family::Photo}, 0, PhotoSubject::Flowers},
    {"collection_landscape_photos.jpg", "Landscape Photos", kAds, {Family::Photo}, 0, PhotoSubject::Landscapes},
    {"collection_mountain_journeys.jpg", "Mountain Journeys", kFree, {Family::Mountains}, 5},
    {"collection_cathedral_light.jpg", "Cathedral Light", kFree, {Family::StainedGlass, Family::Kaleidoscope}, 6},
    {"collection_cosmic_dreams.jpg", "Cosmic Dreams", kFree, {Family::NightSky, Family::Fractal}, 6},
    {"collection_colour_waves.jpg", "Colour Waves", kCoins, {Family::FlowField, Family::Marbling}, 6},
};

const PhotoSpec* PhotoOf(const PictureSpec& spec) {
    if (spec.family != Family::Photo) return nullptr;
    return &PhotoList::All().at(static_cast<size_t>(spec.variant));
}

constexpr size_t kMainListSize = 30;
constexpr size_t kFirstPageSize = 4;

}  // namespace

CatalogueBuilder::CatalogueBuilder(const std::vector<PictureSpec>& pictures) : _pictures(pictures) {
    // The main list takes the first pictures (families alternate in that order); the rest are
    // reached through the categories. The first page shows a few pictures of the main list.
    const size_t mainCount = std::min(kMainListSize, std::max<size_t>(1, pictures.size() * 2 / 3));
    for (size_t i = 0; i < pictures.size() && i < mainCount; ++i) _main.push_back(i);
    // The first page: every other painted picture (from the second), a photo after each.
    std::vector<size_t> painted, photos;
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i].family == Family::Photo) photos.push_back(i);
        else painted.push_back(i);
    }
    for (size_t p = 1, q = 0; _firstPage.size() < kFirstPageSize && (p < painted.size() || q < photos.size()); p += 2) {
        if (p < painted.size()) _firstPage.push_back(painted[p]);
        if (q < photos.size() && _firstPage.size() < kFirstPageSize) _firstPage.push_back(photos[q++]);
    }

    auto build = [&](const std::vector<GroupSpec>& specs, std::vector<Group>& groups) {
        for (const auto& spec : specs) {
            Group group{spec.id, spec.name, spec.state, {}};
            for (size_t i = 0; i < pictures.size(); ++i) {
                if (std::find(spec.families.begin(), spec.families.end(), pictures[i].family) == spec.families.end()) continue;
                if (spec.subject && (PhotoOf(pictures[i]) == nullptr || PhotoOf(pictures[i])->subject != *spec.subject)) continue;
                if (spec.limit > 0 && static_cast<int>(group.pictures.size()) >= spec.limit) break;
                group.pictures.push_back(i);
            }
            const size_t least = spec.subject ? kMinSubjectCollection : 1;
            if (group.pictures.size() >= least) groups.push_back(std::move(group));
        }
    };
    build(kCategories, _categories);
    build(kCollections, _collections);
}

int CatalogueBuilder::StateOf(size_t index) const {
    // The tutorial picture and the first page stay free; elsewhere about one picture in four
    // opens with an advert and one in seven with coins.
    if (_pictures[index].family == Family::Cat) return kFree;
    if (std::find(_firstPage.begin(), _firstPage.end(), index) != _firstPage.end()) return kFree;
    if (index % 7 == 5) return kCoins;
    if (index % 4 == 3) return kAds;
    return kFree;
}

bool CatalogueBuilder::HasSpecialPiece(size_t index) const {
    // The first page is a new player's plain start: free, and without the special piece's hunt.
    if (std::find(_firstPage.begin(), _firstPage.end(), index) != _firstPage.end()) return false;
    return index % 6 == 2;
}

nlohmann::ordered_json CatalogueBuilder::Header() {
    return {{"version", "1.0.8"}, {"preview", "preview"}, {"puzzles", "puzzles"}};
}

nlohmann::ordered_json CatalogueBuilder::Entry(const std::string& id, int state, bool specialPiece) {
    return {{"id", id}, {"state", state}, {"sp_piece", specialPiece}};
}

nlohmann::ordered_json CatalogueBuilder::Credit(const PhotoSpec& photo) {
    nlohmann::ordered_json credit = {{"title", photo.title},           {"author", photo.author},
                                     {"licence", photo.licence},       {"licence_url", photo.licenceUrl},
                                     {"source_url", photo.sourceUrl},  {"changes", kPhotoChanges}};
    if (!photo.copyright.empty()) credit["copyright"] = photo.copyright;
    return credit;
}

nlohmann::ordered_json CatalogueBuilder::Entries(const std::vector<size_t>& indices) const {
    auto list = nlohmann::ordered_json::array();
    for (size_t i : indices) {
        auto entry = Entry(_pictures[i].id, StateOf(i), HasSpecialPiece(i));
        // The credit travels with every mention of a photo, so any list that shows it can credit it.
        if (const PhotoSpec* photo = PhotoOf(_pictures[i])) entry["credit"] = Credit(*photo);
        list.push_back(std::move(entry));
    }
    return list;
}

nlohmann::ordered_json CatalogueBuilder::PuzzlesConfig() const {
    auto doc = Header();
    doc["textures"] = Entries(_main);
    return doc;
}

nlohmann::ordered_json CatalogueBuilder::PuzzlesConfigFirstPage() const {
    auto doc = Header();
    doc["textures"] = Entries(_firstPage);
    return doc;
}

nlohmann::ordered_json CatalogueBuilder::CategoriesConfig() const {
    auto doc = Header();
    auto list = nlohmann::ordered_json::array();
    for (const auto& g : _categories)
        list.push_back({{"id", g.id}, {"category_name", g.name}, {"state", g.state}, {"textures", Entries(g.pictures)}});
    doc["categories"] = list;
    return doc;
}

nlohmann::ordered_json CatalogueBuilder::CollectionsConfig() const {
    auto doc = Header();
    auto list = nlohmann::ordered_json::array();
    for (const auto& g : _collections)
        list.push_back({{"id", g.id}, {"collection_name", g.name}, {"state", g.state}, {"textures", Entries(g.pictures)}});
    doc["collections"] = list;
    return doc;
}

std::vector<CatalogueBuilder::Cover> CatalogueBuilder::Covers() const {
    std::vector<Cover> covers;
    auto add = [&](const std::string& id, const std::vector<size_t>& members, size_t skip) {
        Cover cover{id, {}};
        for (size_t k = 0; k < members.size() && cover.members.size() < 4; ++k)
            cover.members.push_back(_pictures[members[(k + skip) % members.size()]].id);
        covers.push_back(std::move(cover));
    };
    add("All puzzles.jpg", _main, 1);
    for (const auto& g : _categories) add(g.id, g.pictures, 0);
    // Collections start their collage further in, so they do not repeat the category covers.
    for (const auto& g : _collections) add(g.id, g.pictures, 1);
    return covers;
}

std::vector<std::string> CatalogueBuilder::CategoryNames() const {
    // The two categories the game adds itself: every picture, and the player's own.
    std::vector<std::string> names{"All puzzles", "My pictures"};
    for (const auto& g : _categories) names.push_back(g.name);
    return names;
}

std::vector<std::string> CatalogueBuilder::CollectionNames() const {
    std::vector<std::string> names;
    for (const auto& g : _collections) names.push_back(g.name);
    return names;
}

}  // namespace jigsaw::tools
