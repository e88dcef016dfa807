/*
 * Reads and writes JSON through records that describe themselves: one Describe method per type
 * names its members, and the same list drives both Json::FromText and Json::ToText. The tests
 * cover defaults for missing members, a full round trip and the error texts. A read returns a
 * result that carries the value, or an error with the path to the offending member where there is
 * one.
 */
#include <gtest/gtest.h>

#include "platform/json/JsonRecord.h"

namespace jigsaw {
namespace {

struct Piece {
    int id = -1;
    std::vector<int> neighbours;
    // An id has to be present when reading, while neighbours may be missing and then stays empty.
    void Describe(JsonRecord& r) { r.Required("id", id).Member("neighbours", neighbours); }
    bool operator==(const Piece&) const = default;
};

struct Economy {
    int unlockPrice = 100;
    int hintPrice = 50;
    float collectionFactor = 0.8f;
    bool enabled = false;
    std::string title = "coins";
    std::int64_t seed = 20230519;
    std::vector<Piece> pieces;
    std::map<std::string, std::string> entries;
    void Describe(JsonRecord& r) {
        r.Member("unlockPuzzlePrice", unlockPrice)
            .Member("puzzleHintPrice", hintPrice)
            .Member("collectionUnlockPriceFactor", collectionFactor)
            .Member("enabled", enabled)
            .Member("title", title)
            .Member("seed", seed)
            .Member("pieces", pieces)
            .Member("entries", entries);
    }
};

// An unknown member is skipped and a null counts as missing, so title keeps its default.
TEST(JsonRecordTest, MissingMembersKeepTheirDefaults) {
    const auto r = Json::FromText<Economy>(R"({"unlockPuzzlePrice": 200, "unknown": [1, 2], "title": null})");
    ASSERT_TRUE(r.IsOk()) << r.error;
    EXPECT_EQ(r.value.unlockPrice, 200);
    EXPECT_EQ(r.value.hintPrice, 50);
    EXPECT_FLOAT_EQ(r.value.collectionFactor, 0.8f);
    EXPECT_EQ(r.value.title, "coins");
}

TEST(JsonRecordTest, NestedRecordsArraysAndMapsRoundTrip) {
    Economy e;
    e.unlockPrice = 7;
    e.collectionFactor = 0.25f;
    e.enabled = true;
    e.title = "Zürich \"quoted\"";
    // This is 2^53 + 1, which a double cannot hold, so the round trip fails if the number is
    // converted to one on the way.
    e.seed = 9007199254740993;
    e.pieces = {{1, {2, 3}}, {4, {}}};
    e.entries = {{"is_coins_enabled", "true"}};
    const std::string text = Json::ToText(e);
    const auto back = Json::FromText<Economy>(text);
    ASSERT_TRUE(back.IsOk()) << back.error;
    EXPECT_EQ(back.value.unlockPrice, 7);
    EXPECT_FLOAT_EQ(back.value.collectionFactor, 0.25f);
    EXPECT_TRUE(back.value.enabled);
    EXPECT_EQ(back.value.title, e.title);
    EXPECT_EQ(back.value.seed, e.seed);
    EXPECT_EQ(back.value.pieces, e.pieces);
    EXPECT_EQ(back.value.entries, e.entries);
    EXPECT_NE(text.find("\"unlockPuzzlePrice\":7"), std::string::npos) << text;

    // A number written as 2.0 has no fraction and is accepted as an integer, unlike 2.5 in the
    // error cases below.
    const auto list = Json::FromText<std::vector<int>>("[1, 2.0, -3]");
    ASSERT_TRUE(list.IsOk());
    EXPECT_EQ(list.value, (std::vector<int>{1, 2, -3}));
}

TEST(JsonRecordTest, ErrorsAreResultsNamingTheMember) {
    // Each pair is an input and a fragment of its expected error. 3000000000 is an integer but
    // exceeds the 32-bit maximum of 2147483647, and paths count array elements from zero, so
    // pieces[1].id belongs to the second piece.
    const std::pair<const char*, const char*> cases[] = {
        {"", "parse error"},
        {"{\"unlockPuzzlePrice\": 1,", "parse error"},
        {"[1, 2]", "expected an object, got array"},
        {R"({"unlockPuzzlePrice": "200"})", "member 'unlockPuzzlePrice': expected an integer, got string"},
        {R"({"unlockPuzzlePrice": 2.5})", "expected an integer, got number"},
        {R"({"unlockPuzzlePrice": 3000000000})", "expected a smaller integer"},
        {R"({"enabled": 1})", "member 'enabled': expected a boolean"},
        {R"({"pieces": [{"id": 1}, {"neighbours": []}]})", "member 'pieces[1].id' is missing"},
        {R"({"pieces": [{"id": 1, "neighbours": ["x"]}]})", "member 'pieces[0].neighbours[0]'"},
        {R"({"entries": {"a": 1}})", "member 'entries.a': expected a string"},
        {R"({"entries": {"a": "x"}, "pieces": {}})", "member 'pieces': expected an array, got object"},
    };
    for (const auto& [text, error] : cases) {
        const auto r = Json::FromText<Economy>(text);
        EXPECT_FALSE(r.IsOk()) << text;
        EXPECT_NE(r.error.find(error), std::string::npos) << text << " -> " << r.error;
        EXPECT_EQ(r.value.unlockPrice, 100) << text;  // a failed read hands back no half-filled record
    }
}

}  // namespace
}  // namespace jigsaw
