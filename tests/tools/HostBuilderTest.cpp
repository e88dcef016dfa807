/*
 * Runs the content tool's host command over temporary folders of generated pictures, then checks
 * the exit code, the error output and the files it leaves behind. The gradients carry their own
 * coordinates in their colours, so a pixel read back from a result tells which part of the source
 * it came from. Results are read only after the command has returned, with the error text first,
 * so that a failed run shows its reason. The name sanitiser is tested directly, without the
 * command.
 */
#include <gtest/gtest.h>

#include <fmt/core.h>

#include <set>

#include "ContentToolFixture.h"
#include "tools/core/FileNames.h"
#include "tools/image/ImageIo.h"

namespace jigsaw::tools::test {
namespace {

// Red grows with x and green with y, so a decoded pixel gives back its source position: in a 600
// wide picture, column 300 has red 300 * 255 / 600 = 127. Blue stays at 128, which makes a pixel
// turned white easy to tell apart. With four channels the right half is fully transparent.
Image8 Gradient(int w, int h, int channels) {
    Image8 image(w, h, channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.Row(y) + static_cast<size_t>(x) * channels;
            p[0] = static_cast<uint8_t>(x * 255 / w);
            p[1] = static_cast<uint8_t>(y * 255 / h);
            p[2] = 128;
            // A three-channel picture has no fourth byte here: p[3] would be the red of the next
            // pixel, and for the last pixel it would lie past the row's pixels.
            if (channels == 4) p[3] = x < w / 2 ? 255 : 0;
        }
    return image;
}

// The path case shows the rules combined: slashes become underscores, a run of dots shrinks to
// one, and a leading dot goes, so "../../etc/passwd" ends as "_._etc_passwd". Names with nothing
// left fall back to "picture". The umlaut takes two bytes in UTF-8 and gives two underscores.
TEST(HostBuilderTest, SanitisedIdsArePlainFileNames) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"sunset", "sunset"},
        {"my holiday photo", "my_holiday_photo"},
        {"../../etc/passwd", "_._etc_passwd"},
        {"a\\b/c", "a_b_c"},
        {"..", "picture"},
        {"", "picture"},
        {".hidden", "hidden"},
        {"tab\there\nnewline", "tab_here_newline"},
        {"Käse", "K__se"},
        {"dots...inside", "dots.inside"},
    };
    for (const auto& [input, expected] : cases) {
        const std::string id = FileNames::Sanitise(input);
        EXPECT_EQ(id, expected) << input;
        // These two hold whatever the table expects, so a new case with a careless expected value
        // still can't let a path separator or a parent step through.
        EXPECT_EQ(id.find('/'), std::string::npos);
        EXPECT_EQ(id.find(".."), std::string::npos);
    }
}

TEST(HostBuilderTest, FolderOfOwnPicturesBecomesAHost) {
    TempFolder source, out;
    ImageIo::WriteJpeg(source.Path() / "wide beach.JPG", Gradient(600, 400, 3), 90);
    // Larger than the 2048 limit: 3000 * 2048 / 5000 = 1228.8, which is the 1229 expected below.
    ImageIo::WriteJpeg(source.Path() / "huge ..photo.jpeg", Gradient(5000, 3000, 3), 85);
    // At 6:1 this is longer than the 4:1 limit, so only 1200 of its 1800 columns remain.
    ImageIo::WriteJpeg(source.Path() / "strip.jpg", Gradient(1800, 300, 3), 90);
    // The escapes are UTF-8 letters, and the space before the extension must vanish from both id
    // and title.
    ImageIo::WriteJpeg(source.Path() / "my holiday photo \xC3\xBC \xE5\x8C\x97\xE4\xBA\xAC .jpg", Gradient(400, 300, 3), 90);
    ImageIo::WritePng(source.Path() / "drawing.png", Gradient(300, 500, 4));
    // Starts with the bytes of a real JPEG, so a check of the signature alone would accept it;
    // only decoding shows that it is broken.
    ImageIo::WriteText(source.Path() / "broken.jpg", "\xFF\xD8\xFF this is not really a JPEG");
    ImageIo::WriteText(source.Path() / "notes.txt", "not a picture");

    const int code = RunContentTool("host " + Quote(source.Path()) + " " + Quote(out.Path() / "host"), out.Path() / "err");
    const std::string errors = ReadFile(out.Path() / "err");
    ASSERT_EQ(code, 0) << errors;
    EXPECT_NE(errors.find("broken.jpg"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("notes.txt"), std::string::npos) << errors;

    const std::string holiday = "my_holiday_photo_\xC3\xBC_\xE5\x8C\x97\xE4\xBA\xAC.jpg";
    const auto catalogue = ReadJson(out.Path() / "host" / "PuzzlesConfig.json");
    // A set makes the comparison independent of the order in which the catalogue lists its
    // entries.
    std::set<std::string> ids;
    for (const auto& entry : catalogue.at("textures")) {
        ids.insert(entry.at("id"));
        EXPECT_EQ(entry.at("state"), 0);
        EXPECT_EQ(entry.at("sp_piece"), false);
        // Titles are the names as written, trimmed; ids keep their letters.
        if (entry.at("id") == holiday) {
            EXPECT_EQ(entry.at("title"), "my holiday photo \xC3\xBC \xE5\x8C\x97\xE4\xBA\xAC");
        }
        if (entry.at("id") == "wide_beach.jpg") {
            EXPECT_EQ(entry.at("title"), "wide beach");
        }
    }
    EXPECT_EQ(ids, (std::set<std::string>{"drawing.jpg", "huge_.photo.jpg", holiday, "strip.jpg", "wide_beach.jpg"}));

    // Pictures are kept whole up to 4:1 (a longer strip keeps its middle 4:1), at most 2048 a side.
    const std::vector<std::tuple<std::string, int, int>> sizes = {{"wide_beach.jpg", 600, 400}, {"huge_.photo.jpg", 2048, 1229},
                                                                 {"drawing.jpg", 300, 500}, {"strip.jpg", 1200, 300},
                                                                 {holiday, 400, 300}};
    for (const auto& [id, width, height] : sizes) {
        std::string error;
        const auto picture = ImageIo::ReadRgb(out.Path() / "host" / "puzzles" / id, 8192, error);
        ASSERT_TRUE(picture) << id << ": " << error;
        EXPECT_EQ(picture->width, width) << id;
        EXPECT_EQ(picture->height, height) << id;
        const auto preview = ImageIo::ReadRgb(out.Path() / "host" / "preview" / id, 8192, error);
        ASSERT_TRUE(preview) << id << ": " << error;
        // 512 on the long side, but at least 256 on the short one (the strip's preview is 1024 x 256).
        const int longSide = std::max(width, height), shortSide = std::min(width, height);
        // The division rounds up. The strip gives (256 * 1200 + 299) / 300 = 1024, which beats
        // 512. For the 300 x 500 drawing 512 wins, but the outer minimum holds it at 500, because
        // previews are never enlarged.
        const int previewLong = std::min(longSide, std::max(512, (256 * longSide + shortSide - 1) / shortSide));
        EXPECT_EQ(std::max(preview->width, preview->height), previewLong) << id;
        EXPECT_GE(std::min(preview->width, preview->height), std::min(shortSide, 256)) << id;
        // Sides are whole pixels, so the ratio can only match approximately.
        EXPECT_NEAR(static_cast<double>(preview->width) / preview->height, static_cast<double>(width) / height, 0.02) << id;
    }
    std::string error;
    // The wide picture keeps both ends; the strip keeps its middle.
    const auto beach = ImageIo::ReadRgb(out.Path() / "host" / "puzzles" / "wide_beach.jpg", 8192, error);
    ASSERT_TRUE(beach);
    // The tolerance of 6 absorbs JPEG loss. Column 5 below tells a whole picture from a cropped
    // one: it should have red 2, while a centred 400 pixel square would put source column 105
    // there, with red 44.
    EXPECT_NEAR(beach->Row(200)[300 * 3], 127, 6);
    EXPECT_NEAR(beach->Row(200)[5 * 3], 2, 6);
    const auto strip = ImageIo::ReadRgb(out.Path() / "host" / "puzzles" / "strip.jpg", 8192, error);
    ASSERT_TRUE(strip);
    EXPECT_NEAR(strip->Row(150)[600 * 3], 127, 6);
    // The cut removes 300 columns on the left, so column 5 comes from about source column 305 with
    // red 43. Had the strip been scaled instead of cut, red would be near 1.
    EXPECT_NEAR(strip->Row(150)[5 * 3], 255 * 303 / 1800, 6);
    // Transparent parts of a PNG turn white.
    const auto drawing = ImageIo::ReadRgb(out.Path() / "host" / "puzzles" / "drawing.jpg", 8192, error);
    ASSERT_TRUE(drawing);
    // Column 290 lies in the transparent right half, where the source's blue is 128; a value above
    // 240 shows that white replaced it.
    EXPECT_GT(drawing->Row(150)[290 * 3 + 2], 240);

    EXPECT_TRUE(std::filesystem::exists(out.Path() / "host" / "preview" / "All puzzles.jpg"));
    const auto remote = ReadJson(out.Path() / "host" / "remote-config.json").at("entries");
    // The remote document holds the catalogue as a string of JSON, so it has to be parsed a second
    // time before the two can be compared.
    EXPECT_EQ(nlohmann::json::parse(remote.at("puzzlesConfig").get<std::string>()), catalogue);
    EXPECT_TRUE(nlohmann::json::parse(remote.at("categoriesConfig").get<std::string>())["categories"].empty());
}

// Two ways to end up without a picture: a folder whose only candidate can't be decoded, and a
// folder that doesn't exist.
TEST(HostBuilderTest, FolderWithoutUsablePicturesFails) {
    TempFolder source, out;
    ImageIo::WriteText(source.Path() / "broken.png", "not a png");
    EXPECT_NE(RunContentTool("host " + Quote(source.Path()) + " " + Quote(out.Path() / "host"), out.Path() / "err"), 0);
    EXPECT_NE(RunContentTool("host " + Quote(source.Path() / "missing") + " " + Quote(out.Path() / "h2"), out.Path() / "err"), 0);
}

TEST(HostBuilderTest, BadFilesAreSummedUpByReason) {
    TempFolder source, out;
    // Both sides reach the minimum of 256, so this one survives and the run succeeds despite the
    // bad files.
    ImageIo::WriteJpeg(source.Path() / "good.jpg", Gradient(320, 300, 3), 90);
    ImageIo::WriteText(source.Path() / "empty.jpg", "");
    ImageIo::WriteText(source.Path() / "fake.png", "a text, not a PNG");
    // Two-digit numbers make the order by name equal the order by number. With fake.png this
    // reason has 13 files: bad00 to bad09 are named, and bad10, bad11 and fake.png are the "3
    // more".
    for (int i = 0; i < 12; ++i)
        ImageIo::WriteText(source.Path() / fmt::format("bad{:02}.jpg", i), "\xFF\xD8\xFF\xE0 cut short");
    ImageIo::WritePng(source.Path() / "tiny.png", Gradient(100, 80, 4));
    ImageIo::WriteText(source.Path() / "readme.md", "not a picture");

    ASSERT_EQ(RunContentTool("host " + Quote(source.Path()) + " " + Quote(out.Path() / "host"), out.Path() / "err"), 0);
    const std::string summary = ReadFile(out.Path() / "err");
    // In the summary, in this order: the count, each reason with its count and its first ten files.
    const std::vector<std::string> expected = {
        "host: 15 files skipped:\n",
        "  empty file (1):\n    empty.jpg\n",
        "  not a JPEG or PNG picture that can be decoded (13):\n    bad00.jpg (",
        "    bad09.jpg (",
        "    ... and 3 more\n",
        "  too small for a puzzle (1):\n    tiny.png (100 x 80, at least 256 pixels a side)\n",
        "host: 1 other file left out (only .jpg, .jpeg and .png are read)\n",
    };
    // The search resumes behind the previous match, so a part that is present but too early counts
    // as missing.
    std::size_t at = 0;
    for (const std::string& part : expected) {
        const std::size_t found = summary.find(part, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << part << "\n" << summary;
        at = found + part.size();
    }
    // Past the first ten of a reason, files are counted, not named; other files are only counted.
    for (const char* unnamed : {"bad10.jpg", "bad11.jpg", "fake.png", "readme.md"})
        EXPECT_EQ(summary.find(unnamed), std::string::npos) << unnamed << "\n" << summary;

    const auto catalogue = ReadJson(out.Path() / "host" / "PuzzlesConfig.json");
    ASSERT_EQ(catalogue.at("textures").size(), 1u);
    EXPECT_EQ(catalogue.at("textures")[0].at("id"), "good.jpg");
    EXPECT_FALSE(std::filesystem::exists(out.Path() / "host" / "preview" / "tiny.jpg"));
}

}  // namespace
}  // namespace jigsaw::tools::test
