/*
 * Checks the list of photos, the square cut from each, and how both behave with and without the
 * photo packages installed. The list and the crop arithmetic are tested on their own; resolving
 * then joins them on the real file system. The last test runs the whole generate command against
 * an empty root, so its result doesn't depend on the machine.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <set>
#include <string>

#include "ContentToolFixture.h"
#include "tools/image/ImageIo.h"
#include "tools/image/SquareCrop.h"
#include "tools/photos/PhotoList.h"
#include "tools/photos/PhotoSource.h"

namespace jigsaw::tools::test {
namespace {

TEST(PhotoListTest, EveryPhotoNamesItsAuthorLicenceAndSourceWithAPlainUniqueId) {
    std::set<std::string> ids;
    // Every licence here but CC0 asks to keep the copyright notice the work came with.
    const std::set<std::string> withoutNotice{"CC0-1.0"};
    for (const PhotoSpec& photo : PhotoList::All()) {
        // The insertion reports false for an id seen before, which catches duplicates.
        EXPECT_TRUE(ids.insert(photo.id).second) << photo.id;
        // The id serves as a file name in the generated folders, so a slash would move the picture
        // elsewhere.
        EXPECT_TRUE(photo.id.ends_with(".jpg") && photo.id.find('/') == std::string::npos) << photo.id;
        EXPECT_FALSE(photo.author.empty()) << photo.id;
        EXPECT_FALSE(photo.licence.empty()) << photo.id;
        EXPECT_TRUE(photo.licenceUrl.starts_with("https://")) << photo.id;
        EXPECT_TRUE(photo.sourceUrl.starts_with("https://")) << photo.id;
        EXPECT_FALSE(photo.title.empty()) << photo.id;
        EXPECT_TRUE(std::filesystem::path(photo.path).is_absolute()) << photo.id;
        // Checks both directions: a notice must be present for licences that ask for one, and
        // absent for those that don't.
        EXPECT_EQ(photo.copyright.empty(), withoutNotice.count(photo.licence) == 1) << photo.id;
        EXPECT_GE(photo.cropOffset, -1.0f) << photo.id;
        EXPECT_LE(photo.cropOffset, 1.0f) << photo.id;
    }
}

// The offset runs from -1 to 1 over the spare length. For 300 x 200 the spare is 100, so 0.5 gives
// (0.5 + 1) / 2 * 100 = 75, and 7 is clamped to the end at 100. An odd spare of 101 rounds down to
// 50.
TEST(PhotoListTest, SquareCropsSlideAlongTheLongSideOnly) {
    struct Case {
        int w, h;
        float offset;
        SquareCrop expected;
    };
    const Case cases[] = {
        {300, 200, 0.0f, {50, 0, 200}},   {300, 200, -1.0f, {0, 0, 200}},  {300, 200, 1.0f, {100, 0, 200}},
        {300, 200, 0.5f, {75, 0, 200}},   {300, 200, 7.0f, {100, 0, 200}}, {200, 301, 0.0f, {0, 50, 200}},
        {200, 300, -1.0f, {0, 0, 200}},   {200, 300, 1.0f, {0, 100, 200}}, {64, 64, 1.0f, {0, 0, 64}},
    };
    for (const Case& c : cases) {
        const SquareCrop crop = SquareCrop::Of(c.w, c.h, c.offset);
        EXPECT_EQ(crop.x, c.expected.x) << c.w << "x" << c.h << " at " << c.offset;
        EXPECT_EQ(crop.y, c.expected.y) << c.w << "x" << c.h << " at " << c.offset;
        EXPECT_EQ(crop.side, c.expected.side) << c.w << "x" << c.h << " at " << c.offset;
    }
    // Row 1 has reds 10, 20 and 30. Offset 1 keeps the last two columns, so the cut must start
    // with 20.
    Image8 source(3, 2, 3);
    for (int x = 0; x < 3; ++x) source.Row(1)[x * 3] = static_cast<uint8_t>(10 * (x + 1));
    const Image8 cut = SquareCrop::Of(3, 2, 1.0f).Cut(source);
    ASSERT_EQ(cut.width, 2);
    ASSERT_EQ(cut.height, 2);
    EXPECT_EQ(cut.Row(1)[0], 20);
    EXPECT_EQ(cut.Row(1)[3], 30);
}

TEST(PhotoListTest, InstalledPhotosResolveToSquaresOfAtLeast1500PixelsAndMissingOnesAreSkipped) {
    const PhotoSource::Found found = PhotoSource::Resolve("/");
    // A photo is either resolved or reported as skipped; none may vanish silently.
    EXPECT_EQ(found.pictures.size() + found.skipped.size(), PhotoList::All().size());
    for (const PictureSpec& spec : found.pictures) {
        // For photos the variant is the index into the photo list, which the generator relies on
        // as well.
        const PhotoSpec& photo = PhotoList::All().at(static_cast<size_t>(spec.variant));
        EXPECT_EQ(spec.id, photo.id);
        const auto size = ImageIo::DecodedSize(photo.path, INT_MAX);
        ASSERT_TRUE(size.has_value()) << photo.path;
        const SquareCrop crop = SquareCrop::Of(size->first, size->second, photo.cropOffset);
        EXPECT_GE(crop.side, PhotoSource::kMinSquareSide) << photo.id;
        EXPECT_LE(crop.x + crop.side, size->first) << photo.id;
        EXPECT_LE(crop.y + crop.side, size->second) << photo.id;
    }
    for (const std::string& line : found.skipped) EXPECT_NE(line.find("skipped"), std::string::npos) << line;
    // Comes last so that the checks on the skipped lines still run on a machine without the
    // packages.
    if (found.pictures.empty()) GTEST_SKIP() << "no photo package installed (scripts/install-deps installs them)";
}

TEST(PhotoListTest, WithoutThePackagesGenerationSkipsEachPhotoWithOneLineAndSucceeds) {
    // The empty root hides photos that may be installed on this machine.
    TempFolder out, emptyRoot;
    ASSERT_EQ(RunContentTool("generate " + Quote(out.Path() / "content") + " --size 64 --count 6 --jobs 2 --photo-root " +
                                 Quote(emptyRoot.Path()),
                             out.Path() / "err"),
              0)
        << ReadFile(out.Path() / "err");
    const std::string errors = ReadFile(out.Path() / "err");
    // Photos are resolved before the count of 6 is applied, so each one gets its line however few
    // pictures are made.
    for (const PhotoSpec& photo : PhotoList::All())
        EXPECT_NE(errors.find("photo " + photo.id + " skipped"), std::string::npos) << photo.id << "\n" << errors;
    const auto puzzles = ReadJson(out.Path() / "content" / "host" / "PuzzlesConfig.json");
    for (const auto& entry : puzzles.at("textures")) {
        EXPECT_FALSE(entry.contains("credit")) << entry;
        EXPECT_FALSE(entry.at("id").get<std::string>().starts_with("photo_")) << entry;
    }
    // The folder is created only when a licence text is about to be copied, so no photos means no
    // folder.
    EXPECT_FALSE(std::filesystem::exists(out.Path() / "content" / "assets" / "licences"));
}

}  // namespace
}  // namespace jigsaw::tools::test
