/*
 * Feeds JSON text to the catalogue's descriptor types and checks the values, defaults, skipped
 * entries and photo credits that come out. Parse gives an optional that is empty when the document
 * can't be read; the optionals then go to SetData, and the lookups of CatalogueDescriptors are
 * compared with the same data. Faulty input is contained at three depths: a bad credit costs the
 * credit, a bad id costs the picture or group, and a member of the wrong type elsewhere costs the
 * document, in which case the earlier data stays.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/catalogue/CatalogueDescriptors.h"
#include "content/catalogue/PictureId.h"
#include "content/config/ConfigJson.h"
#include "platform/core/Log.h"

namespace jigsaw {
namespace {

// Callers name just the descriptor type; the result is nullopt when the text is broken JSON or
// doesn't fit that type.
template <class T>
std::optional<T> Parse(const std::string& text) {
    return ConfigJson::TryDeserialize<T>(text);
}

TEST(CatalogueDescriptorsTest, PuzzleDescriptorReadsMembersAndDefaults) {
    // The default address is shared by the descriptor types and not held in one document, so it
    // has to be set before parsing and is put back at the end of the test.
    RemoteTexturesHeader::SetDefaultBaseUrl("file:///host");
    // The unknown member "extra" must be ignored, so that a newer document can still be read. The
    // second picture gives just its id, which exercises the defaults for state and special piece.
    const auto full = Parse<RemotePuzzleTexturesConfig>(R"({"version": "2.0", "base_url": "https://cdn.example",
        "preview": "small", "puzzles": "big", "extra": {"x": 1},
        "textures": [{"id": "sea.jpg", "state": 4, "sp_piece": true}, {"id": "cat.jpg"}]})");
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->Version, "2.0");
    EXPECT_EQ(full->BaseUrl, "https://cdn.example");
    EXPECT_EQ(full->SmallTexturesDirectory, "small");
    EXPECT_EQ(full->BigTexturesDirectory, "big");
    ASSERT_EQ(full->Textures.size(), 2u);
    EXPECT_EQ(full->Textures[0].Id, "sea.jpg");
    EXPECT_EQ(full->Textures[0].AvailabilityState, 4);
    EXPECT_TRUE(full->Textures[0].SpecialPuzzlePiece);
    EXPECT_EQ(full->Textures[1].AvailabilityState, 0);
    EXPECT_FALSE(full->Textures[1].SpecialPuzzlePiece);

    // An empty object is a valid document: the absent members take their defaults and the base
    // address comes from the one set above.
    const auto empty = Parse<RemotePuzzleTexturesConfig>("{}");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->Version, "1.0.8");
    EXPECT_EQ(empty->BaseUrl, "file:///host");
    EXPECT_EQ(empty->SmallTexturesDirectory, "preview");
    EXPECT_EQ(empty->BigTexturesDirectory, "puzzles");
    EXPECT_TRUE(empty->Textures.empty());
    RemoteTexturesHeader::SetDefaultBaseUrl("");
}

TEST(CatalogueDescriptorsTest, IdsThatAreNotPlainFileNamesAreSkippedWithALogLine) {
    // Refused are the empty id, both kinds of slash, the dot names, a name that begins with two
    // dots, and control characters including 0x7f.
    const char* bad[] = {"", "a/b.jpg", "a\\b.jpg", ".", "..", "..evil.jpg", "x\x01.jpg", "tab\t.jpg", "del\x7f"};
    for (const char* id : bad) EXPECT_FALSE(PictureId::IsPlainFileName(id)) << id;
    // Spaces and inner dots are fine, and so are UTF-8 bytes from 0x80 up. Where char is signed
    // those bytes are negative, so a bare "less than 0x20" test would refuse them.
    for (const char* id : {"sea.jpg", "All puzzles.jpg", "a.b.c", "\xc3\xa9t\xc3\xa9.jpg"})
        EXPECT_TRUE(PictureId::IsPlainFileName(id)) << id;

    Log::StartCapture();
    // Six entries go in and one comes out. The entry without an id is dropped like the ones with a
    // path in it, and the document as a whole still parses.
    const auto config = Parse<RemotePuzzleTexturesConfig>(
        R"({"textures": [{"id": "../etc/passwd"}, {"state": 0}, {"id": "ok.jpg"}, {"id": "sub/dir.jpg"},
                         {"id": "C:\\x.jpg"}, {"id": "nl\n.jpg"}]})");
    const std::string log = Log::StopCapture();
    ASSERT_TRUE(config.has_value());
    ASSERT_EQ(config->Textures.size(), 1u);
    EXPECT_EQ(config->Textures[0].Id, "ok.jpg");
    EXPECT_NE(log.find("picture with id \"../etc/passwd\" skipped"), std::string::npos) << log;
    EXPECT_NE(log.find("picture with id \"sub/dir.jpg\" skipped"), std::string::npos) << log;
    // The newline in the id is logged as a question mark, so an id can't break the log line in
    // two.
    EXPECT_NE(log.find("picture with id \"nl?.jpg\" skipped"), std::string::npos) << log;

    // Group ids follow the same rule, and a refused group takes its pictures with it even though
    // a.jpg is a good id.
    const auto groups = Parse<RemoteCategoriesTexturesConfig>(
        R"({"categories": [{"id": "../up", "textures": [{"id": "a.jpg"}]}, {"id": "animals", "textures": []}]})");
    ASSERT_TRUE(groups.has_value());
    ASSERT_EQ(groups->Categories.size(), 1u);
    EXPECT_EQ(groups->Categories[0].Id, "animals");
}

TEST(CatalogueDescriptorsTest, GroupDescriptorsReadTheirGroupsInOrder) {
    const auto categories = Parse<RemoteCategoriesTexturesConfig>(R"({"version": "1", "categories": [
        {"id": "animals", "category_name": "Animals", "state": 1, "textures": [{"id": "cat.jpg", "sp_piece": true}]},
        {"id": "sea"}]})");
    ASSERT_TRUE(categories.has_value());
    ASSERT_EQ(categories->Categories.size(), 2u);
    EXPECT_EQ(categories->Categories[0].CategoryName, "Animals");
    EXPECT_EQ(categories->Categories[0].AvailabilityState, 1);
    ASSERT_EQ(categories->Categories[0].Textures.size(), 1u);
    EXPECT_TRUE(categories->Categories[0].Textures[0].SpecialPuzzlePiece);
    // A group that gives just its id is kept, with an empty name and no pictures.
    EXPECT_EQ(categories->Categories[1].CategoryName, "");
    EXPECT_TRUE(categories->Categories[1].Textures.empty());

    const auto collections = Parse<RemoteCollectionsTexturesConfig>(R"({"collections": [
        {"id": "winter", "collection_name": "Winter", "state": 4, "textures": [{"id": "snow.jpg"}, {"id": "ice.jpg"}]}]})");
    ASSERT_TRUE(collections.has_value());
    ASSERT_EQ(collections->Collections.size(), 1u);
    EXPECT_EQ(collections->Collections[0].CollectionName, "Winter");
    EXPECT_EQ(collections->Collections[0].AvailabilityState, 4);
    EXPECT_EQ(collections->Collections[0].Textures.size(), 2u);

    CatalogueDescriptors d;
    // The order is main list, first page, categories, collections; nullopt stands for a document
    // that isn't supplied.
    d.SetData(std::nullopt, std::nullopt, categories, collections);
    EXPECT_EQ(d.GetTexturesByCategory("animals").size(), 1u);
    EXPECT_EQ(d.GetTexturesByCollection("winter")[1].Id, "ice.jpg");
    EXPECT_TRUE(d.GetTexturesByCategory("nope").empty());
    // Categories and collections are looked up apart: "animals" exists, but as a category.
    EXPECT_TRUE(d.GetTexturesByCollection("animals").empty());
}

TEST(CatalogueDescriptorsTest, ABadDocumentKeepsThePreviousDescriptor) {
    // All four documents are filled first, so that each later call has something it could wrongly
    // overwrite.
    CatalogueDescriptors d;
    d.SetData(Parse<RemotePuzzleTexturesConfig>(R"({"textures": [{"id": "a.jpg"}]})"),
              Parse<RemotePuzzleTexturesConfig>(R"({"textures": [{"id": "first.jpg"}]})"),
              Parse<RemoteCategoriesTexturesConfig>(R"({"categories": [{"id": "c"}]})"),
              Parse<RemoteCollectionsTexturesConfig>(R"({"collections": [{"id": "k"}]})"));
    // Cut-off text, an object in place of a list, wrong member types, and a wrong root or entry.
    // Nothing is converted: the text "4" isn't taken as the number 4, nor 1 as true.
    const char* badPuzzles[] = {
        "{\"textures\": [",
        R"({"textures": {"id": "b.jpg"}})",
        R"({"textures": [{"id": 7}]})",
        R"({"textures": [{"id": "b.jpg", "state": "4"}]})",
        R"({"textures": [{"id": "b.jpg", "sp_piece": 1}]})",
        R"({"base_url": 3})",
        R"(["b.jpg"])",
        R"({"textures": ["b.jpg"]})",
    };
    for (const char* bad : badPuzzles) {
        SCOPED_TRACE(bad);
        // Captured anew for each document, so a line from an earlier one can't satisfy the check.
        Log::StartCapture();
        const auto parsed = Parse<RemotePuzzleTexturesConfig>(bad);
        EXPECT_NE(Log::StopCapture().find("Unable to deserialize config with type 'RemotePuzzleTexturesConfig'"),
                  std::string::npos);
        EXPECT_FALSE(parsed.has_value());
        // Both puzzle slots get the empty result, and both must go on serving what they held.
        d.SetData(parsed, parsed, std::nullopt, std::nullopt);
        ASSERT_EQ(d.GetAllTextures().size(), 1u);
        EXPECT_EQ(d.GetAllTextures()[0].Id, "a.jpg");
        EXPECT_EQ(d.GetAllFirstPageTextures()[0].Id, "first.jpg");
    }
    const auto badCategories = Parse<RemoteCategoriesTexturesConfig>(R"({"categories": [{"id": "c", "category_name": 5}]})");
    const auto badCollections = Parse<RemoteCollectionsTexturesConfig>(R"({"collections": [{"id": "k", "textures": {}}]})");
    EXPECT_FALSE(badCategories.has_value());
    EXPECT_FALSE(badCollections.has_value());
    // The same holds for the two kinds of groups, and the picture list is untouched by a call that
    // brings nothing.
    d.SetData(std::nullopt, std::nullopt, badCategories, badCollections);
    EXPECT_EQ(d.GetAllCategories().size(), 1u);
    EXPECT_EQ(d.GetAllCollections().size(), 1u);
    EXPECT_EQ(d.GetAllTextures().size(), 1u);
}

TEST(CatalogueDescriptorsTest, PhotoCreditsAreReadWhereGivenAndFoundInEveryDocument) {
    Log::StartCapture();
    // One complete credit with an unknown extra member, one picture without a credit, and three
    // faulty credits: no author, an author of the wrong type, and text where an object belongs.
    const auto puzzles = Parse<RemotePuzzleTexturesConfig>(R"({"textures": [
        {"id": "fox.jpg", "credit": {"title": "Fox", "author": "A. Author", "licence": "CC-BY-4.0",
            "licence_url": "https://creativecommons.org/licenses/by/4.0/", "source_url": "https://example.org/fox",
            "copyright": "2018, A. Author", "changes": "cropped and cut into puzzle pieces", "future": 1}},
        {"id": "old.jpg", "state": 1},
        {"id": "noauthor.jpg", "credit": {"licence": "CC0-1.0"}},
        {"id": "badtype.jpg", "credit": {"author": 7, "licence": "CC0-1.0"}},
        {"id": "notobject.jpg", "credit": "A. Author"}]})");
    const auto collections = Parse<RemoteCollectionsTexturesConfig>(R"({"collections": [{"id": "c.jpg", "textures": [
        {"id": "owl.jpg", "credit": {"author": "B", "licence": "GPL-2+"}}, {"id": "fox.jpg", "credit": {"author": "A. Author", "licence": "CC-BY-4.0"}}]}]})");
    const std::string log = Log::StopCapture();
    ASSERT_TRUE(puzzles.has_value()) << "a bad credit costs the credit, never the document";
    ASSERT_TRUE(collections.has_value());
    ASSERT_EQ(puzzles->Textures.size(), 5u) << "nor the picture";
    ASSERT_TRUE(puzzles->Textures[0].Credit.has_value());
    const PictureCredit& fox = *puzzles->Textures[0].Credit;
    EXPECT_EQ(fox.Title, "Fox");
    EXPECT_EQ(fox.Author, "A. Author");
    EXPECT_EQ(fox.Licence, "CC-BY-4.0");
    EXPECT_EQ(fox.LicenceUrl, "https://creativecommons.org/licenses/by/4.0/");
    EXPECT_EQ(fox.SourceUrl, "https://example.org/fox");
    EXPECT_EQ(fox.Copyright, "2018, A. Author");
    EXPECT_EQ(fox.Changes, "cropped and cut into puzzle pieces");
    // From index 1 on no credit survives, whether it was never given or was refused.
    for (size_t i = 1; i < 5; ++i) EXPECT_FALSE(puzzles->Textures[i].Credit.has_value()) << puzzles->Textures[i].Id;
    // A credit that can be read but is incomplete gets a different message from one that has the
    // wrong shape.
    EXPECT_NE(log.find("credit of \"noauthor.jpg\" names no author or licence"), std::string::npos) << log;
    EXPECT_NE(log.find("credit of \"badtype.jpg\" is unreadable"), std::string::npos) << log;
    EXPECT_NE(log.find("credit of \"notobject.jpg\" is unreadable"), std::string::npos) << log;

    CatalogueDescriptors d;
    d.SetData(puzzles, std::nullopt, std::nullopt, collections);
    ASSERT_NE(d.FindCredit("fox.jpg"), nullptr);
    // The fox is listed in both documents, but just the main entry has a title, so the title tells
    // which one was found.
    EXPECT_EQ(d.FindCredit("fox.jpg")->Title, "Fox") << "the main list's entry first";
    ASSERT_NE(d.FindCredit("owl.jpg"), nullptr) << "a picture only a collection lists";
    EXPECT_EQ(d.FindCredit("owl.jpg")->Author, "B");
    EXPECT_EQ(d.FindCredit("old.jpg"), nullptr);
    EXPECT_EQ(d.FindCredit("missing.jpg"), nullptr);
    std::vector<std::string> credited;
    for (const auto* t : d.CreditedPictures()) credited.push_back(t->Id);
    // The fox appears once although two documents credit it, and pictures without a credit are
    // left out.
    EXPECT_EQ(credited, (std::vector<std::string>{"fox.jpg", "owl.jpg"})) << "each once, in catalogue order";
}

}  // namespace
}  // namespace jigsaw
