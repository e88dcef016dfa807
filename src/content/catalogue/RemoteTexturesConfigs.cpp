/*
 * Turns parsed JSON documents into the catalogue descriptor structs. Each FromJson reads the
 * shared header first and then its own list; categories and collections share one template, which
 * calls the same picture reader as the flat list. Errors work at two levels: outside a credit, a
 * member of the wrong type throws out of FromJson and refuses the document, while a refused id or
 * an unreadable credit costs that entry or credit and a log line. The default base URL is shared
 * state that a header copies when it is constructed, so it must be set before documents are read.
 */
#include "content/catalogue/RemoteTexturesConfigs.h"

#include <exception>
#include <utility>

#include "content/catalogue/PictureId.h"
#include "platform/core/Log.h"

namespace jigsaw {

namespace {

using Json = ConfigJson::Json;

// Being local to the function, the string is constructed on first use, so start-up order between
// source files does not matter. It is empty until SetDefaultBaseUrl stores something.
std::string& DefaultBaseUrlStorage() {
    static std::string url;
    return url;
}

// The header arrives holding its defaults, and Read changes just the members that are present: a
// document with only "version" keeps "preview" and "puzzles" as directories. An empty "base_url"
// string counts as present and replaces the default URL.
void ReadHeader(const Json& d, std::string_view typeName, RemoteTexturesHeader& h) {
    ConfigJson::RequireObject(d, typeName);
    ConfigJson::Read(d, "version", h.Version);
    ConfigJson::Read(d, "base_url", h.BaseUrl);
    ConfigJson::Read(d, "preview", h.SmallTexturesDirectory);
    ConfigJson::Read(d, "puzzles", h.BigTexturesDirectory);
}

bool AcceptId(const std::string& id, std::string_view what) {
    if (PictureId::IsPlainFileName(id)) return true;
    Log::Warning("Catalogue: {} with id \"{}\" skipped: the id must be a plain file name", what, PictureId::Printable(id));
    return false;
}

// A credit that cannot be read costs the credit, never the picture or the document.
std::optional<PictureCredit> ReadCredit(const Json& entry, const std::string& id) {
    // An explicit null is treated like a missing credit, without a warning.
    const Json* member = ConfigJson::Find(entry, "credit");
    if (member == nullptr) return std::nullopt;
    PictureCredit c;
    // Read throws on a wrong type; without this catch one bad credit member would leave FromJson
    // and refuse the whole catalogue.
    try {
        ConfigJson::RequireObject(*member, "credit");
        ConfigJson::Read(*member, "title", c.Title);
        ConfigJson::Read(*member, "author", c.Author);
        ConfigJson::Read(*member, "licence", c.Licence);
        ConfigJson::Read(*member, "licence_url", c.LicenceUrl);
        ConfigJson::Read(*member, "source_url", c.SourceUrl);
        ConfigJson::Read(*member, "copyright", c.Copyright);
        ConfigJson::Read(*member, "changes", c.Changes);
    } catch (const std::exception& e) {
        Log::Warning("Catalogue: the credit of \"{}\" is unreadable and left out: {}", PictureId::Printable(id), e.what());
        return std::nullopt;
    }
    // These two fields are required; the others may stay empty.
    if (c.Author.empty() || c.Licence.empty()) {
        Log::Warning("Catalogue: the credit of \"{}\" names no author or licence and is left out", PictureId::Printable(id));
        return std::nullopt;
    }
    return c;
}

std::vector<RemotePuzzleTextureData> ReadTextures(const Json& object) {
    std::vector<RemotePuzzleTextureData> textures;
    for (const Json& entry : ConfigJson::Array(object, "textures")) {
        ConfigJson::RequireObject(entry, "picture entry");
        RemotePuzzleTextureData t;
        ConfigJson::Read(entry, "id", t.Id);
        ConfigJson::Read(entry, "state", t.AvailabilityState);
        ConfigJson::Read(entry, "sp_piece", t.SpecialPuzzlePiece);
        ConfigJson::Read(entry, "title", t.Title);
        // Has to follow the reading of the id, because the credit's warnings name the picture by
        // it.
        t.Credit = ReadCredit(entry, t.Id);
        // The id is tested last, so a wrong type in any member read above still refuses the
        // document, even for an entry that would be skipped here.
        if (AcceptId(t.Id, "picture")) textures.push_back(std::move(t));
    }
    return textures;
}

// A category or collection: its id, its title member, state and pictures.
template <class Group>
std::vector<Group> ReadGroups(const Json& d, std::string_view arrayName, std::string_view titleName,
                              std::string Group::*title, std::string_view what) {
    // The title parameter is a pointer to member: the text under titleName lands in CategoryName
    // or CollectionName, so one loop serves both group types.
    std::vector<Group> groups;
    for (const Json& entry : ConfigJson::Array(d, arrayName)) {
        ConfigJson::RequireObject(entry, what);
        Group g;
        ConfigJson::Read(entry, "id", g.Id);
        ConfigJson::Read(entry, titleName, g.*title);
        ConfigJson::Read(entry, "state", g.AvailabilityState);
        g.Textures = ReadTextures(entry);
        // A refused group id drops the group with all its pictures. A group whose picture list
        // came out empty is kept.
        if (AcceptId(g.Id, what)) groups.push_back(std::move(g));
    }
    return groups;
}

}  // namespace

const std::string& RemoteTexturesHeader::DefaultBaseUrl() { return DefaultBaseUrlStorage(); }
// Headers constructed earlier keep the URL they copied.
void RemoteTexturesHeader::SetDefaultBaseUrl(std::string url) { DefaultBaseUrlStorage() = std::move(url); }

RemotePuzzleTexturesConfig RemotePuzzleTexturesConfig::FromJson(const Json& d) {
    RemotePuzzleTexturesConfig c;
    // Goes first because it checks that the document is an object and names this type in the
    // error.
    ReadHeader(d, TypeName, c);
    c.Textures = ReadTextures(d);
    return c;
}

RemoteCategoriesTexturesConfig RemoteCategoriesTexturesConfig::FromJson(const Json& d) {
    RemoteCategoriesTexturesConfig c;
    ReadHeader(d, TypeName, c);
    c.Categories = ReadGroups<RemoteCategoryTextures>(d, "categories", "category_name",
                                                      &RemoteCategoryTextures::CategoryName, "category");
    return c;
}

RemoteCollectionsTexturesConfig RemoteCollectionsTexturesConfig::FromJson(const Json& d) {
    RemoteCollectionsTexturesConfig c;
    ReadHeader(d, TypeName, c);
    c.Collections = ReadGroups<RemoteCollectionTextures>(d, "collections", "collection_name",
                                                         &RemoteCollectionTextures::CollectionName, "collection");
    return c;
}

}  // namespace jigsaw
