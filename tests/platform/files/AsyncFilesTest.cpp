/*
 * Checks background file jobs and the choice of the data folder. A job runs on a worker, but its
 * callback waits in MainThreadQueue until the main thread pumps, so the helpers start a job and
 * pump until its result is there. The tests cover that hand-over, replacing and appending, error
 * codes and cancelling. The last test changes an environment variable and restores it before it
 * ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/files/AsyncFiles.h"
#include "platform/files/DataFolder.h"
#include "platform/files/MainThreadQueue.h"
#include "support/PumpUntil.h"
#include "support/TempFolder.h"

namespace jigsaw {
namespace {

using test::PumpUntil;
using test::TempFolder;

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Makes an asynchronous read look synchronous. The callback writes to a local by reference, which
// works because the pump runs before the function returns.
std::optional<FileReadResult> ReadNow(const std::string& path) {
    std::optional<FileReadResult> result;
    // The result arrives as a non-const reference, so its bytes can be moved out instead of
    // copied.
    AsyncFiles::Read(path, [&](FileReadResult& r) { result = std::move(r); });
    PumpUntil([&] { return result.has_value(); });
    return result;
}

// The same for writing; append selects which call is made, and both report through one callback.
std::optional<FileError> WriteNow(const std::string& path, const std::string& text, bool append = false) {
    std::optional<FileError> result;
    auto done = [&](const FileError& e) { result = e; };
    if (append) AsyncFiles::Append(path, ToBytes(text), done);
    else AsyncFiles::Write(path, ToBytes(text), done);
    PumpUntil([&] { return result.has_value(); });
    return result;
}

TEST(AsyncFilesTest, CompletionsArriveOnlyWhenTheMainThreadPumps) {
    TempFolder dir;
    bool done = false;
    AsyncFiles::Write(dir / "a.bin", ToBytes("first"), [&](const FileError&) { done = true; });
    AsyncFiles::WaitIdle();
    EXPECT_FALSE(done);  // the worker finished, but nothing runs outside a pump
    // A job stays pending until its callback has run, not just until the worker is done.
    EXPECT_EQ(AsyncFiles::PendingCount(), 1);
    MainThreadQueue::Pump();
    EXPECT_TRUE(done);
    EXPECT_EQ(AsyncFiles::PendingCount(), 0);
}

TEST(AsyncFilesTest, WritesReplaceAtomicallyAndAppendsAdd) {
    TempFolder dir;
    const std::string path = dir / "cache.jpg";
    ASSERT_TRUE(WriteNow(path, "old contents")->IsOk());
    // Shorter than the old text on purpose: writing over the start of the file without replacing
    // it would leave \"new contents\".
    ASSERT_TRUE(WriteNow(path, "new")->IsOk());
    ASSERT_TRUE(WriteNow(path, "+more", true)->IsOk());
    const auto read = ReadNow(path);
    ASSERT_TRUE(read->IsOk());
    EXPECT_EQ(std::string(read->bytes.begin(), read->bytes.end()), "new+more");
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 1);  // no temporary file left behind
}

TEST(AsyncFilesTest, FailuresSayWhatWentWrong) {
    TempFolder dir;
    struct Case {
        const char* name;
        // Stored as a function so that each job starts inside the loop, under its own trace name.
        std::function<FileError()> run;
        FileErrorCode code;
        const char* text;
    };
    // A missing file in an existing folder is NotFound, while a missing parent folder is
    // FolderMissing. /dev/full is a Linux device on which writes fail with ENOSPC, so the
    // disk-full path runs without filling a disk.
    const Case cases[] = {
        {"read missing file", [&] { return ReadNow(dir / "none.jpg")->error; }, FileErrorCode::NotFound,
         "file not found"},
        {"read a folder", [&] { return ReadNow(dir.Path().string())->error; }, FileErrorCode::Other, "read"},
        {"write into missing folder", [&] { return *WriteNow(dir / "preview/x.jpg", "x"); },
         FileErrorCode::FolderMissing, "folder missing"},
        {"append into missing folder", [&] { return *WriteNow(dir / "analytics/a.jsonl", "x", true); },
         FileErrorCode::FolderMissing, "folder missing"},
        {"append to a full disk", [&] { return *WriteNow("/dev/full", "x", true); }, FileErrorCode::DiskFull,
         "disk full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileError e = c.run();
        EXPECT_EQ(e.code, c.code);
        EXPECT_NE(e.message.find(c.text), std::string::npos) << e.message;
    }
    // Checks the errno mapping directly, without touching a file.
    EXPECT_EQ(FileError::FromErrno(ENOSPC, "write", "/x").code, FileErrorCode::DiskFull);
}

TEST(AsyncFilesTest, CancelledReadReportsCancelled) {
    TempFolder dir;
    ASSERT_TRUE(WriteNow(dir / "a", "data")->IsOk());
    std::optional<FileReadResult> result;
    const FileJobId id = AsyncFiles::Read(dir / "a", [&](FileReadResult& r) { result = std::move(r); });
    // Nothing has pumped since Read, so the result cannot have been delivered yet. Even if the
    // worker has already read the file, the callback must still run once pumped and report
    // Cancelled with no bytes.
    AsyncFiles::Cancel(id);
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->error.code, FileErrorCode::Cancelled);
    EXPECT_TRUE(result->bytes.empty());
}

TEST(DataFolderTest, RootFollowsSettingAndEnvironment) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv calls below may invalidate the pointer from getenv; afterwards xdg
    // only tells whether the variable was set.
    const std::string savedXdg = xdg ? xdg : "";

    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(DataFolder::DefaultRoot(), "/tmp/xdg-test/jigsaw");
    setenv("XDG_DATA_HOME", "relative", 1);
    // A relative XDG_DATA_HOME is ignored, as the XDG rules require, and the default under HOME is
    // used. HOME must be set for this check.
    EXPECT_EQ(DataFolder::DefaultRoot(), std::string(std::getenv("HOME")) + "/.local/share/jigsaw");

    TempFolder dir;
    ASSERT_TRUE(DataFolder::SetRoot(dir / "data").IsOk());
    EXPECT_EQ(DataFolder::Subfolder("preview"), dir / "data/preview");
    // Asking for a subfolder also creates it.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data/preview"));

    // A variable that was unset is removed again rather than set to an empty value.
    if (xdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace jigsaw
