/*
 * Checks language tags, table loading and lookup against small strings files written for each
 * test. Localization is process-wide state, so the fixture resets it before and after. Setting a
 * language only notifies listeners; the strings change when a table is loaded, which finishes once
 * the main thread pumps. A load looks for the exact language, then the language without its
 * region, then English.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/i18n/Localization.h"
#include "support/PumpUntil.h"
#include "support/TempFolder.h"

namespace jigsaw {
namespace {

using test::TempFolder;

class LocalizationTest : public ::testing::Test {
protected:
    // The four files differ on purpose: en is complete, de translates a category but has no
    // Spring, fr holds a number where a string belongs, and it lacks StringTable altogether.
    void SetUp() override {
        Localization::Reset();
        Localization::SetStringsFolder(dir.Path().string());
        TempFolder::WriteFile(dir / "en.json", R"({"StringTable": {"msg_special_piece_find": "Find the special piece!"},
            "Categories": {"Animals": "Animals"}, "Collections": {"Spring": "Spring"}})");
        TempFolder::WriteFile(dir / "de.json", R"({"StringTable": {"msg_special_piece_find": "Finde das besondere Teil!"},
            "Categories": {"Animals": "Tiere"}, "Collections": {}})");
        TempFolder::WriteFile(dir / "fr.json", R"({"StringTable": {"msg": 5}})");
        TempFolder::WriteFile(dir / "it.json", R"({"Categories": {}})");
    }
    void TearDown() override { Localization::Reset(); }

    // Starts a load and pumps until it reports. Should it never report, the check fails and a
    // default result is returned, so the caller has something to inspect.
    TableLoadResult Load(const std::string& table) {
        std::optional<TableLoadResult> result;
        Localization::LoadTableAsync(table, [&](const TableLoadResult& r) { result = r; });
        EXPECT_TRUE(test::PumpUntil([&] { return result.has_value(); }));
        return result.value_or(TableLoadResult{});
    }
    std::string Get(const char* table, const char* key) {
        // Stays in place when the lookup fails, so a missing key cannot be mistaken for an empty
        // translation.
        std::string out = "<missing>";
        Localization::TryGetString(table, key, out);
        return out;
    }

    TempFolder dir;
};

TEST_F(LocalizationTest, LanguageTags) {
    // The encoding and the @ modifier are dropped, and case is evened out to the form de-DE. C and
    // POSIX name no language, and malformed input such as a lone letter or a missing region gives
    // an empty tag too.
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de-DE"}, {"EN", "en"}, {"pt-br", "pt-BR"}, {"sr_RS@latin", "sr-RS"},
        {"C", ""},               {"POSIX", ""}, {"C.UTF-8", ""},    {"../x", ""}, {"d", ""}, {"de_", ""},
    };
    for (const auto& [text, tag] : cases) EXPECT_EQ(Localization::NormalizeLanguage(text), tag) << text;

    const char* saved = std::getenv("LANG");
    const std::string savedLang = saved ? saved : "";
    // By the POSIX rules these two outrank LANG, so they have to go before LANG can decide the
    // result.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "de_AT.UTF-8", 1);
    EXPECT_EQ(Localization::LanguageFromEnvironment(), "de-AT");
    setenv("LANG", "C.UTF-8", 1);
    // No usable language in the environment means English.
    EXPECT_EQ(Localization::LanguageFromEnvironment(), "en");
    if (saved) setenv("LANG", savedLang.c_str(), 1);
    else unsetenv("LANG");
}

TEST_F(LocalizationTest, TablesFollowTheLanguage) {
    std::vector<std::string> changes;
    const int id = Localization::SubscribeLanguageChanged([&](const std::string& l) { changes.push_back(l); });
    EXPECT_FALSE(Localization::IsTableLoaded("StringTable"));
    ASSERT_TRUE(Load("StringTable").ok);
    EXPECT_EQ(Get("StringTable", "msg_special_piece_find"), "Find the special piece!");
    EXPECT_EQ(Get("General", "msg_special_piece_find"), "<missing>");  // tables go by their own names
    EXPECT_EQ(Get("Categories", "Unknown"), "<missing>");

    Localization::SetLanguage("de_DE");
    Localization::SetLanguage("de-DE");  // the same language: no second notification
    // Listeners get the normalized tag, and de_DE and de-DE normalize to the same one.
    EXPECT_EQ(changes, std::vector<std::string>{"de-DE"});
    EXPECT_EQ(Get("Categories", "Animals"), "Animals");  // old strings stay until the new ones load
    ASSERT_TRUE(Load("Categories").ok);                  // de-DE falls back to de
    EXPECT_EQ(Get("Categories", "Animals"), "Tiere");

    Localization::SetLanguage("pt_BR");
    ASSERT_TRUE(Load("Collections").ok);  // neither pt-BR nor pt: English
    EXPECT_EQ(Get("Collections", "Spring"), "Spring");
    // The listener writes to a local vector, so it is removed while that vector still exists.
    Localization::UnsubscribeLanguageChanged(id);
    Localization::SetLanguage("de");
    // The entries are de-DE and pt-BR; the switch to de came after unsubscribing.
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(LocalizationTest, FailedLoadsSayWhy) {
    struct Case {
        const char* language;
        const char* table;
        const char* error;
    };
    // The Italian file exists but lacks the table, and that is an error: falling back to English
    // covers a missing file, not an incomplete one.
    const Case cases[] = {
        {"fr", "StringTable", "broken strings file"},
        {"it", "StringTable", "has no table StringTable"},
    };
    for (const Case& c : cases) {
        Localization::SetLanguage(c.language);
        const TableLoadResult r = Load(c.table);
        EXPECT_FALSE(r.ok) << c.language;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }

    Localization::SetLanguage("en");
    std::optional<TableLoadResult> raced;
    Localization::LoadTableAsync("StringTable", [&](const TableLoadResult& r) { raced = r; });
    // Switches language while the English load is still waiting to be delivered. Its strings would
    // now be wrong, so the load must fail instead of filling the table.
    Localization::SetLanguage("de");
    ASSERT_TRUE(test::PumpUntil([&] { return raced.has_value(); }));
    EXPECT_FALSE(raced->ok);
    EXPECT_NE(raced->error.find("language changed"), std::string::npos) << raced->error;

    // The language is still de from the step above, which is why the message names it. With the
    // whole folder gone, even the English fallback has no file, and the reason given is the folder
    // and not a single file.
    Localization::SetStringsFolder(dir / "nowhere");
    const TableLoadResult none = Load("StringTable");
    EXPECT_FALSE(none.ok);
    EXPECT_NE(none.error.find("cannot load strings for de: read"), std::string::npos) << none.error;
    EXPECT_NE(none.error.find("folder missing"), std::string::npos) << none.error;
}

}  // namespace
}  // namespace jigsaw
