// The four catalogue descriptors delivered as JSON: pictures ("puzzlesConfig" and
// "puzzlesConfigFirstPage"), categories ("categoriesConfig") and collections ("collectionsConfig").
// Every member is optional; entries and groups whose id is not a plain file name are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/config/ConfigJson.h"

namespace jigsaw {

// Who made a picture and under which licence the game shows it (photos carry one; the member
// "credit" is optional, and a credit without author or licence is dropped).
struct PictureCredit {
    std::string Title;
    std::string Author;
    std::string Licence;
    std::string LicenceUrl;
    std::string SourceUrl;
    std::string Copyright;  // the notice the licence asks to keep; may be empty
    std::string Changes;    // what was done to the original
};

struct RemotePuzzleTextureData {
    std::string Id;  // file name on the host and in the cache, extension included
    int AvailabilityState = 0;
    bool SpecialPuzzlePiece = false;
    std::string Title = {};  // shown on the tile; empty: the id (catalogue pictures), set for the player's own
    std::optional<PictureCredit> Credit = {};
};

// Header members shared by the four descriptors; only those of "puzzlesConfig" build URLs.
struct RemoteTexturesHeader {
    std::string Version = "1.0.8";
    std::string BaseUrl = DefaultBaseUrl();
    std::string SmallTexturesDirectory = "preview";
    std::string BigTexturesDirectory = "puzzles";

    // The picture host's base URL (a setting) used when a descriptor names none.
    static const std::string& DefaultBaseUrl();
    static void SetDefaultBaseUrl(std::string url);
};

struct RemotePuzzleTexturesConfig : RemoteTexturesHeader {
    static constexpr std::string_view TypeName = "RemotePuzzleTexturesConfig";
    std::vector<RemotePuzzleTextureData> Textures;
    static RemotePuzzleTexturesConfig FromJson(const ConfigJson::Json& document);
};

struct RemoteCategoryTextures {
    std::string Id;
    std::string CategoryName;
    int AvailabilityState = 0;
    std::vector<RemotePuzzleTextureData> Textures;
};

struct RemoteCategoriesTexturesConfig : RemoteTexturesHeader {
    static constexpr std::string_view TypeName = "RemoteCategoriesTexturesConfig";
    std::vector<RemoteCategoryTextures> Categories;
    static RemoteCategoriesTexturesConfig FromJson(const ConfigJson::Json& document);
};

struct RemoteCollectionTextures {
    std::string Id;
    std::string CollectionName;
    int AvailabilityState = 0;
    std::vector<RemotePuzzleTextureData> Textures;
};

struct RemoteCollectionsTexturesConfig : RemoteTexturesHeader {
    static constexpr std::string_view TypeName = "RemoteCollectionsTexturesConfig";
    std::vector<RemoteCollectionTextures> Collections;
    static RemoteCollectionsTexturesConfig FromJson(const ConfigJson::Json& document);
};

}  // namespace jigsaw
