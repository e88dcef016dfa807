/*
 * Checks what the content tool produces. One test runs the tool twice and compares the bytes; the
 * others read the content folder named at build time, whose host half holds descriptors, pictures
 * and previews and whose assets half holds configs, strings and sounds. CheckHeader and CheckEntry
 * keep the rules shared by the descriptors, and CheckEntry also gathers ids, which the catalogue
 * test finally compares with the files on disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "ContentToolFixture.h"
#include "platform/i18n/Localization.h"
#include "support/PumpUntil.h"
#include "tools/image/ImageIo.h"

namespace jigsaw::tools::test {
namespace {

const std::filesystem::path kContent = JIGSAW_CONTENT_DIR;
const std::filesystem::path kHost = kContent / "host";
const std::filesystem::path kAssets = kContent / "assets";

// Keys are paths relative to root, so trees in two different temporary folders can be compared
// directly. A missing root throws, which fails the test.
std::map<std::string, std::string> ReadTree(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[std::filesystem::relative(entry.path(), root).string()] = ReadFile(entry.path());
    return files;
}

// Ids are joined to folder paths below, so each must be a bare file name. The size test rejects a
// lone ".jpg", and the search for ".." also rejects a name such as "a..jpg".
bool IsPlainJpegId(const std::string& id) {
    return id.size() > 4 && id.ends_with(".jpg") && id.find('/') == std::string::npos &&
           id.find('\\') == std::string::npos && id.find("..") == std::string::npos;
}

// Checks one picture entry of a descriptor and collects its id.
void CheckEntry(const nlohmann::json& entry, std::set<std::string>& ids, std::set<int>& states, int& specials) {
    // at() throws on a missing key, while [] on a const object does not check, so each field is
    // looked up with at() first. A failed ASSERT leaves only this function: the caller goes on
    // with the next entry, and an entry that fails here adds no id.
    ASSERT_TRUE(entry.at("id").is_string());
    const std::string id = entry["id"];
    EXPECT_TRUE(IsPlainJpegId(id)) << id;
    ASSERT_TRUE(entry.at("state").is_number_integer()) << id;
    ASSERT_TRUE(entry.at("sp_piece").is_boolean()) << id;
    states.insert(entry["state"].get<int>());
    // Counts entries rather than distinct ids, so a picture listed twice counts twice.
    specials += entry["sp_piece"].get<bool>() ? 1 : 0;
    ids.insert(id);
    EXPECT_TRUE(std::filesystem::exists(kHost / "puzzles" / id)) << id;
    EXPECT_TRUE(std::filesystem::exists(kHost / "preview" / id)) << id;
}

void CheckHeader(const nlohmann::json& doc) {
    EXPECT_TRUE(doc.at("version").is_string());
    // The folder names are part of the format: CheckEntry looks for the files in these same two
    // folders under the host.
    EXPECT_EQ(doc.at("preview"), "preview");
    EXPECT_EQ(doc.at("puzzles"), "puzzles");
    // The game's own host setting decides the base URL.
    EXPECT_FALSE(doc.contains("base_url"));
}

TEST(ContentGeneratorTest, SameVersionGivesIdenticalBytesWhateverTheWorkerCount) {
    TempFolder a, b;
    ASSERT_EQ(RunContentTool("generate " + Quote(a.Path()) + " --size 128 --count 10 --jobs 1", a.Path() / "err"), 0)
        << ReadFile(a.Path() / "err");
    ASSERT_EQ(RunContentTool("generate " + Quote(b.Path()) + " --size 128 --count 10 --jobs 3", b.Path() / "err"), 0)
        << ReadFile(b.Path() / "err");
    const auto first = ReadTree(a.Path() / "host"), second = ReadTree(b.Path() / "host");
    // Equal sizes, together with every name of the first run being found in the second, mean that
    // both runs wrote the same set of files.
    ASSERT_EQ(first.size(), second.size());
    // Ten pictures with a preview each make 20 files, before any descriptors are counted.
    EXPECT_GE(first.size(), 10u * 2);
    for (const auto& [name, bytes] : first) {
        ASSERT_TRUE(second.count(name)) << name;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files' binary contents on
        // a failure.
        EXPECT_TRUE(bytes == second.at(name)) << name << " differs between runs";
    }
    EXPECT_TRUE(ReadTree(a.Path() / "assets") == ReadTree(b.Path() / "assets"));
    // The small mode really is small: a picture of 128 pixels, its preview a quarter of that.
    std::string error;
    // This picture has to be among those that a run with --count 10 makes.
    const auto picture = ImageIo::ReadRgb(a.Path() / "host" / "puzzles" / "fantasy_cat.jpg", 4096, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 128);
}

TEST(ContentGeneratorTest, CatalogueDescriptorsParseAndEveryReferencedFileIsThere) {
    const auto puzzles = ReadJson(kHost / "PuzzlesConfig.json");
    const auto firstPage = ReadJson(kHost / "PuzzlesConfigFirstPage.json");
    const auto categories = ReadJson(kHost / "CategoriesConfig.json");
    const auto collections = ReadJson(kHost / "ColectionsConfig.json");
    for (const auto* doc : {&puzzles, &firstPage, &categories, &collections}) CheckHeader(*doc);

    std::set<std::string> mainIds, allIds;
    std::set<int> states;
    int specials = 0;
    // The checks on states and specials have to stay right after this loop: later CheckEntry calls
    // add to the same two variables, and the limits are meant for the main list alone.
    for (const auto& entry : puzzles.at("textures")) CheckEntry(entry, mainIds, states, specials);
    EXPECT_GE(mainIds.size(), 25u);
    EXPECT_LE(mainIds.size(), 35u);
    EXPECT_EQ(states, (std::set<int>{0, 1, 4}));
    EXPECT_GE(specials, 3);
    // Integer division rounds down: with 31 ids the limit is 15, so at most 14 special entries
    // pass.
    EXPECT_LT(specials, static_cast<int>(mainIds.size()) / 2);
    // From here allIds gathers the ids of all the lists, for the comparison with the folder at the
    // end.
    allIds = mainIds;
    for (const auto& entry : firstPage.at("textures")) CheckEntry(entry, allIds, states, specials);
    EXPECT_FALSE(firstPage["textures"].empty());

    std::set<std::string> groupNames;
    // Categories and collections share one shape and differ in the list, the key of the group's
    // name and the least number of groups, so one loop covers both.
    for (const auto& [list, nameKey, minimum] : {std::tuple{categories.at("categories"), "category_name", 5u},
                                                 std::tuple{collections.at("collections"), "collection_name", 3u}}) {
        EXPECT_GE(list.size(), minimum);
        for (const auto& group : list) {
            const std::string id = group.at("id");
            EXPECT_TRUE(IsPlainJpegId(id)) << id;
            EXPECT_TRUE(group.at(nameKey).is_string()) << id;
            EXPECT_TRUE(group.at("state").is_number_integer()) << id;
            // A group's own id names its cover, which is looked for among the previews only; it is
            // not added to allIds and so need not be a picture itself.
            EXPECT_TRUE(std::filesystem::exists(kHost / "preview" / id)) << "cover of " << id;
            EXPECT_FALSE(group.at("textures").empty()) << id;
            for (const auto& entry : group["textures"]) CheckEntry(entry, allIds, states, specials);
        }
    }
    // Some collection holds pictures that must be unlocked.
    bool lockedInCollection = false;
    // Any state other than 0 counts as locked here.
    for (const auto& group : collections["collections"])
        for (const auto& entry : group["textures"]) lockedInCollection |= entry["state"] != 0;
    EXPECT_TRUE(lockedInCollection);
    EXPECT_TRUE(std::filesystem::exists(kHost / "preview" / "All puzzles.jpg"));

    // Every generated picture is reachable from the catalogue, and there are at least 40.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kHost / "puzzles")) files.insert(entry.path().filename().string());
    // Equality works both ways: a picture that no list mentions fails, and so does an id without a
    // file.
    EXPECT_EQ(files, allIds);
    EXPECT_GE(files.size(), 40u);
}

TEST(ContentGeneratorTest, PicturesAndPreviewsHaveTheirSizes) {
    // Three samples stand for the whole set, since decoding goes at full size. The preview's side
    // is a quarter of the picture's: 2048 / 4 = 512.
    for (const std::string id : {"fantasy_cat.jpg", "mountain_dawn.jpg", "fractal_fire_julia.jpg"}) {
        std::string error;
        const auto picture = ImageIo::ReadRgb(kHost / "puzzles" / id, 4096, error);
        ASSERT_TRUE(picture) << id << ": " << error;
        EXPECT_EQ(picture->width, 2048) << id;
        EXPECT_EQ(picture->height, 2048) << id;
        const auto preview = ImageIo::ReadRgb(kHost / "preview" / id, 4096, error);
        ASSERT_TRUE(preview) << id << ": " << error;
        EXPECT_EQ(preview->width, 512) << id;
        EXPECT_EQ(preview->height, 512) << id;
    }
    // The tutorial picture in the assets must be a byte-for-byte copy of the host's, not a second
    // encoding of it.
    EXPECT_EQ(ReadFile(kAssets / "TutorialImage" / "fantasy_cat.jpg"), ReadFile(kHost / "puzzles" / "fantasy_cat.jpg"));
}

TEST(ContentGeneratorTest, RemoteConfigHasEveryKeyAsTextWithTheBuiltInResources) {
    const auto remote = ReadJson(kHost / "remote-config.json");
    const auto& entries = remote.at("entries");
    // An exact count: adding or removing a remote key means changing this number too.
    ASSERT_EQ(entries.size(), 47u);
    // Numbers and booleans are stored as text as well, as the samples "3" and "true" below show.
    for (const auto& [key, value] : entries.items()) EXPECT_TRUE(value.is_string()) << key;
    const std::vector<std::pair<std::string, std::string>> resources = {
        {"puzzlesConfig", "PuzzlesConfig.json"},     {"puzzlesConfigFirstPage", "PuzzlesConfigFirstPage.json"},
        {"categoriesConfig", "CategoriesConfig.json"}, {"collectionsConfig", "ColectionsConfig.json"},
        {"economyConfig", "EconomyConfig.json"},     {"boosterConfig", "BoosterConfig.json"},
    };
    for (const auto& [key, file] : resources) {
        // The whole file is embedded as one string under its key, so even a change of whitespace
        // in only one of the two fails. The host's copy must match the same file.
        EXPECT_EQ(entries.at(key).get<std::string>(), ReadFile(kAssets / "config" / file)) << key;
        EXPECT_EQ(ReadFile(kHost / file), ReadFile(kAssets / "config" / file)) << file;
    }
    const std::map<std::string, std::string> samples = {
        {"isShowAdsAfterPlay", "true"}, {"showAdsAfterPlayEveryXTime", "3"}, {"is_rotation_enabled", "true"},
        {"selected_subelement", "0"},   {"start_amount_hints", "2"},         {"freq_collections_in_main_list", "10"},
        {"first_user_config_random_seed", "20230519"}, {"is_booster_compas_enabled", "true"},
        {"is_tutorial_on_start_state", "1"}, {"tutorial_image_name", "fantasy_cat.jpg"},
    };
    for (const auto& [key, value] : samples) EXPECT_EQ(entries.at(key), value) << key;

    const auto economy = ReadJson(kAssets / "config" / "EconomyConfig.json");
    EXPECT_EQ(economy.at("unlockPuzzlePrice"), 100);
    EXPECT_EQ(economy.at("specialPieceCurrency"), 90);
    EXPECT_DOUBLE_EQ(economy.at("collectionUnlockPriceFactor").get<double>(), 0.8);
    // Exact as well, so a new economy field has to be counted here.
    EXPECT_EQ(economy.size(), 12u);
    const auto boosters = ReadJson(kAssets / "config" / "BoosterConfig.json").at("boosters");
    // Four entries and four names found below leave no room for an unknown booster.
    EXPECT_EQ(boosters.size(), 4u);
    for (const char* id : {"Magnet", "TransparentBackground", "PuzzleGrid", "Compass"}) {
        const auto& item = boosters.at(id);
        EXPECT_EQ(item.at("status"), true);
        EXPECT_EQ(item.at("startCount"), 3);
        EXPECT_EQ(item.at("coinsPricePerItem"), 50);
        EXPECT_EQ(item.at("countRewardAds"), 1);
    }
}

TEST(ContentGeneratorTest, StringTablesTranslateEveryGroupTitleAndTheSpecialPieceMessages) {
    const auto categories = ReadJson(kHost / "CategoriesConfig.json").at("categories");
    const auto collections = ReadJson(kHost / "ColectionsConfig.json").at("collections");
    for (const std::string language : {"en", "de"}) {
        const auto tables = ReadJson(kAssets / "strings" / (language + ".json"));
        // The general table must hold both messages with some text; the wording itself is not
        // fixed here.
        for (const char* key : {"msg_special_piece_find", "msg_special_piece_not_found"})
            EXPECT_FALSE(tables.at("StringTable").at(key).get<std::string>().empty()) << language << " " << key;
        // at() also proves that the table exists, before the loop below reads it with the
        // unchecked [].
        EXPECT_TRUE(tables.at("Categories").contains("All puzzles")) << language;
        // The name in a descriptor is a key into the string table, not the text shown:
        // "Landscapes" leads to "Landschaften" in German.
        for (const auto& group : categories)
            EXPECT_TRUE(tables["Categories"].contains(group["category_name"].get<std::string>())) << language;
        for (const auto& group : collections)
            EXPECT_TRUE(tables.at("Collections").contains(group["collection_name"].get<std::string>())) << language;
    }
    EXPECT_EQ(ReadJson(kAssets / "strings" / "de.json")["Categories"]["Landscapes"], "Landschaften");
}

// The game asks for the general table by the name "StringTable": the generated files must carry it.
TEST(ContentGeneratorTest, TheGameLoadsTheGeneratedGeneralTableInEveryLanguage) {
    // Folder, language and loaded tables are reached through static calls, so the test resets them
    // before and after itself to keep them from other tests.
    Localization::Reset();
    Localization::SetStringsFolder((kAssets / "strings").string());
    for (const char* language : {"en", "de"}) {
        Localization::SetLanguage(language);
        std::optional<TableLoadResult> result;
        Localization::LoadTableAsync("StringTable", [&](const TableLoadResult& r) { result = r; });
        // Loading reports through the callback, so the test pumps until it has run. This has to be
        // an ASSERT because the next line dereferences the result.
        ASSERT_TRUE(jigsaw::test::PumpUntil([&] { return result.has_value(); }));
        EXPECT_TRUE(result->ok) << language << ": " << result->error;
        std::string text;
        EXPECT_TRUE(Localization::TryGetString("StringTable", "msg_special_piece_find", text)) << language;
        EXPECT_FALSE(text.empty()) << language;
    }
    Localization::Reset();
}

TEST(ContentGeneratorTest, SoundsAreSixteenBitPcmWav) {
    for (const char* name : {"grab.wav", "drop.wav", "assemble.wav", "click.wav", "dialog.wav", "filtration.wav",
                             "special_piece.wav", "music_main_0.wav", "music_main_1.wav", "music_main_2.wav",
                             "music_win.wav", "music_lose.wav"}) {
        const std::string wav = ReadFile(kAssets / "audio" / name);
        // Requires more than 1000 bytes after the 44-byte header. This keeps the fixed offsets
        // below in range and leaves at least 500 samples, enough for the mean and for the edge
        // loop.
        ASSERT_GT(wav.size(), 44u + 1000) << name;
        EXPECT_EQ(wav.substr(0, 4), "RIFF") << name;
        // Bytes 4 to 7 hold the RIFF size, which differs from file to file and is left out.
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ") << name;
        // The format tag and the bit depth are two-byte little-endian fields, of which the low
        // byte is compared.
        EXPECT_EQ(static_cast<uint8_t>(wav[20]), 1) << name << ": PCM";
        EXPECT_EQ(static_cast<uint8_t>(wav[34]), 16) << name << ": bits per sample";
        std::vector<int> samples;
        // Samples are little-endian: bytes 0x34 0x12 give 0x1234, and 0xFF 0xFF give -1 through
        // the int16_t cast. Going through uint8_t stops a negative char from spreading its sign
        // over the high byte, and the i + 1 bound drops an odd last byte.
        for (size_t i = 44; i + 1 < wav.size(); i += 2)
            samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(wav[i]) | (static_cast<uint8_t>(wav[i + 1]) << 8)));
        // Never clipped: the loudest sample stays below full scale.
        int peak = 0;
        double sum = 0;
        for (int v : samples) {
            // Samples are held as int, so even -32768 has a valid absolute value.
            peak = std::max(peak, std::abs(v));
            sum += v;
        }
        // The lower bound catches a sound that is silent or nearly so; the upper one leaves a
        // margin below 32767.
        EXPECT_GT(peak, 3000) << name;
        EXPECT_LT(peak, 32000) << name;
        // No DC offset, which would thump when the sound starts or stops.
        EXPECT_LT(std::fabs(sum / static_cast<double>(samples.size())), 30.0) << name;
        // One-shot sounds start and end in silence, so they never click; loops join instead.
        if (std::string(name).starts_with("music_main")) continue;
        // Five milliseconds at 44100 samples a second: 5 * 44100 / 1000 = 220 samples after
        // rounding down.
        const size_t edge = 5 * 44100 / 1000;
        int edges = 0;
        // Reads the last 220 samples backwards from the end. The start is judged by its first
        // sample alone, so a sound may rise quickly after it.
        for (size_t i = 0; i < edge; ++i) edges = std::max(edges, std::abs(samples[samples.size() - 1 - i]));
        EXPECT_LT(edges, 330) << name << ": loud at its end";
        EXPECT_LT(std::abs(samples.front()), 100) << name << ": loud at its start";
    }
}

}  // namespace
}  // namespace jigsaw::tools::test
