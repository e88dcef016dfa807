// The crash-report log keeps one entry a line and stays within its cap, keeping one older file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "support/TempFolder.h"

namespace jigsaw {
namespace {

// Points the process-wide crash log at a fresh folder for each test.
class CrashReportLogTest : public ::testing::Test {
protected:
    void SetUp() override { CrashReportLog::SetPath(path); }
    void TearDown() override { CrashReportLog::SetPath(""); }

    test::TempFolder folder;
    // Must stay declared after folder, because its initializer uses it.
    const std::string path = folder / "crash-reports.log";
};

TEST_F(CrashReportLogTest, AnEntryWithLineBreaksIsOneLine) {
    CrashReportLog::Append("Texture download error:\nhttp://host/x\r\nHTTP 404 Not Found");
    const std::string text = test::TempFolder::ReadFile(path);
    // The one line break left is the entry's own terminator. Each \n or \r inside the message
    // becomes a space, so \r\n leaves the two spaces expected before HTTP.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("Texture download error: http://host/x  HTTP 404 Not Found"), std::string::npos) << text;
}

TEST_F(CrashReportLogTest, PastItsCapTheLogStartsAgainKeepingOneOlderFile) {
    const std::string entry(1000, 'x');
    // Estimates how many entries fill one file, allowing 22 bytes on top of the 1000 x's. Three
    // times that many overflow the log at least twice, so the first older file must itself have
    // been replaced.
    const int perFile = static_cast<int>(CrashReportLog::MaxBytes / (entry.size() + 22));
    for (int i = 0; i < 3 * perFile; ++i) CrashReportLog::Append(entry + std::to_string(i));
    // The leading x anchors the number to the end of the filler, so a longer number with the same
    // last digits does not match.
    const std::string last = "x" + std::to_string(3 * perFile - 1);

    namespace fs = std::filesystem;
    EXPECT_LE(fs::file_size(path), CrashReportLog::MaxBytes);
    EXPECT_LE(fs::file_size(path + ".1"), CrashReportLog::MaxBytes);
    EXPECT_FALSE(fs::exists(path + ".2"));
    // The newest entry must be in the current file, not in the one moved aside.
    EXPECT_NE(test::TempFolder::ReadFile(path).find(last), std::string::npos);
    // The oldest entries went with the file before the older one.
    EXPECT_EQ(test::TempFolder::ReadFile(path + ".1").find(entry + "0\n"), std::string::npos);
}

}  // namespace
}  // namespace jigsaw
