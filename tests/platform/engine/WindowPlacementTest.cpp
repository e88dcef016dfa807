// The window's size and place between runs: what is written reads back, and a missing, broken or
// unusable file leaves the window at its default (nothing read, the old file never half-written).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/WindowPlacement.h"
#include "support/TempFolder.h"

namespace jigsaw::test {
namespace {

TEST(WindowPlacementTest, WhatIsSavedReadsBackIntoAFolderMadeForIt) {
    TempFolder folder;
    const std::string path = WindowPlacement::FileIn(folder / "data");  // the data folder does not exist yet
    const WindowPlacement saved{120, -40, 1200, 700, true};
    ASSERT_TRUE(saved.Save(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    const auto read = WindowPlacement::Load(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->x, 120);
    EXPECT_EQ(read->y, -40);
    EXPECT_EQ(read->width, 1200);
    EXPECT_EQ(read->height, 700);
    EXPECT_TRUE(read->maximized);
    // A later run's placement replaces it.
    ASSERT_TRUE((WindowPlacement{0, 0, 480, 640, false}.Save(path)));
    EXPECT_EQ(WindowPlacement::Load(path)->width, 480);
    EXPECT_FALSE(WindowPlacement::Load(path)->maximized);
}

TEST(WindowPlacementTest, MissingBrokenOrTooSmallFilesGiveNothing) {
    TempFolder folder;
    EXPECT_FALSE(WindowPlacement::Load(folder / "none.json").has_value());
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"broken", "{\"width\": 1200, \"height\":"},
        {"not an object", "[1200, 700]"},
        {"too small", "{\"x\": 0, \"y\": 0, \"width\": 40, \"height\": 700}"},
        {"no size", "{\"x\": 10, \"y\": 10}"},
        {"wrong types", "{\"width\": \"wide\", \"height\": 700}"},
    };
    for (const auto& c : cases) {
        const std::string path = folder / "window.json";
        TempFolder::WriteFile(path, c.text);
        EXPECT_FALSE(WindowPlacement::Load(path).has_value()) << c.name;
    }
}

}  // namespace
}  // namespace jigsaw::test
