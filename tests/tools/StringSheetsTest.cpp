/*
 * Feeds tab-separated text to the string sheets and checks the language tables and the error
 * messages. Errors collect in a list the caller passes in, while good rows are still stored.
 */
#include <gtest/gtest.h>

#include "tools/catalogue/StringSheets.h"

namespace jigsaw::tools {
namespace {

TEST(StringSheetsTest, RowsBecomeOneTablePerLanguage) {
    std::vector<std::string> errors;
    StringSheets sheets;
    // Covers a comment, a blank line, a Windows line end that must not stick to the German text,
    // and a written \n that becomes a real line break.
    sheets.Add("# comment\n\npause_title\tPaused\tPause\r\nwin_line\tTwo\\nlines\tZwei\\nZeilen\n", "a.tsv", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(sheets.Table("en").at("pause_title"), "Paused");
    EXPECT_EQ(sheets.Table("de").at("pause_title"), "Pause");
    EXPECT_EQ(sheets.Table("de").at("win_line"), "Zwei\nZeilen");
    EXPECT_THROW(sheets.Table("fr"), std::invalid_argument);
}

TEST(StringSheetsTest, BadRowsAreNamedAndLeftOut) {
    std::vector<std::string> errors;
    StringSheets sheets;
    sheets.Add("ok\tOk\tOk\nshort\tOnly English\n", "a.tsv", errors);
    // Line numbers restart with each sheet, and the first text given for a key stays.
    sheets.Add("ok\tAgain\tNochmal\nblank\t\tLeer\n", "b.tsv", errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "a.tsv:2: expected key, English and German separated by tabs");
    EXPECT_EQ(errors[1], "b.tsv:1: key ok is already given at a.tsv:1");
    EXPECT_EQ(errors[2], "b.tsv:2: a key or a text is empty");
    EXPECT_EQ(sheets.Entries().size(), 1u);
    EXPECT_EQ(sheets.Table("en").at("ok"), "Ok");
}

}  // namespace
}  // namespace jigsaw::tools
