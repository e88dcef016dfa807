/*
 * Checks that a label bound to a string key shows the table's text for the current language, and
 * the key itself when there is no usable entry. SetUp() writes two small tables to a temporary
 * folder, and each test calls Load() before it expects translated text. Localization keeps static
 * state, so it is reset both before and after each test.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/i18n/Localization.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "support/PumpUntil.h"
#include "support/TempFolder.h"
#include "support/ui/UiTestFixture.h"

namespace jigsaw::test {
namespace {

class LocalizedTextTest : public UiTestFixture {
protected:
    void SetUp() override {
        UiTestFixture::SetUp();
        Localization::Reset();
        Localization::SetStringsFolder(dir.Path().string());
        TempFolder::WriteFile(dir / "en.json", R"({"StringTable": {"win_title": "Well done!",
            "coins_reward": "+{0} coins in {1} s", "empty": ""}})");
        TempFolder::WriteFile(dir / "de.json", R"({"StringTable": {"win_title": "Gut gemacht!",
            "coins_reward": "+{0} Münzen in {1} s"}})");
    }
    void TearDown() override {
        Localization::Reset();
        UiTestFixture::TearDown();
    }
    void Load() {
        std::optional<TableLoadResult> result;
        // The load reports through a callback, so result stays empty until PumpUntil() has let
        // that callback run.
        Localization::LoadTableAsync(LocalizedText::kGeneralTable, [&](const TableLoadResult& r) { result = r; });
        ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
        ASSERT_TRUE(result->ok) << result->error;
    }
    Text& Label(const char* name) { return Ui(name).AddComponent<Text>(); }

    TempFolder dir;
};

TEST_F(LocalizedTextTest, FollowsTheLanguageWhileShownAndCatchesUpWhenShownAgain) {
    Text& title = Label("Title");
    Text& hidden = Label("Hidden");
    LocalizedText::Bind(title, "win_title");
    LocalizedText::Bind(hidden, "win_title");
    EXPECT_EQ(title.GetText(), "win_title");  // nothing loaded yet: the key, not an empty label
    Load();
    Frame();
    EXPECT_EQ(title.GetText(), "Well done!");
    EXPECT_TRUE(title.GetComponent<LocalizedText>()->IsResolved());

    hidden.GetGameObject().SetActive(false);
    Localization::SetLanguage("de");
    // The switch to German needs its own load. The hidden label keeps its English text through it
    // and must turn German at SetActive(true) itself, as no Frame() follows.
    Load();
    Frame();
    EXPECT_EQ(title.GetText(), "Gut gemacht!");
    EXPECT_EQ(hidden.GetText(), "Well done!");
    hidden.GetGameObject().SetActive(true);
    EXPECT_EQ(hidden.GetText(), "Gut gemacht!");
}

TEST_F(LocalizedTextTest, ArgumentsFillEveryMarkerAndMissingEntriesShowTheirKey) {
    Load();
    Text& reward = Label("Reward");
    // Filling the markers one after another would turn the "{1}" put in for {0} into 30 and give
    // "+30 coins in 30 s".
    LocalizedText::Bind(reward, "coins_reward").SetArguments({"{1}", "30"});
    EXPECT_EQ(reward.GetText(), "+{1} coins in 30 s");  // an argument is never read as a marker

    struct Case {
        const char* key;
        const char* table;
    };
    // Three ways to miss: a key the table lacks, an entry that is an empty string, and a known key
    // asked of a table this test has not loaded.
    for (const Case& c : {Case{"no_such_key", LocalizedText::kGeneralTable}, Case{"empty", LocalizedText::kGeneralTable},
                          Case{"win_title", "Categories"}}) {
        Text& label = Label(c.key);
        LocalizedText& bound = LocalizedText::Bind(label, c.key, c.table);
        EXPECT_EQ(label.GetText(), c.key) << c.table;
        EXPECT_FALSE(bound.IsResolved()) << c.key;
    }
}

TEST_F(LocalizedTextTest, BindingTwiceReusesTheComponent) {
    Load();
    Text& title = Label("Title");
    LocalizedText& first = LocalizedText::Bind(title, "coins_reward");
    // The second call must replace the key on the component already there, so both the address and
    // the text are checked.
    LocalizedText& second = LocalizedText::Bind(title, "win_title");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(title.GetText(), "Well done!");
}

}  // namespace
}  // namespace jigsaw::test
