// Adding the player's own files: a table of good and refused files, what is stored for each, and the
// library and catalogue that come of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "content/catalogue/CatalogueDescriptors.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/mypictures/MyPicturesLibrary.h"
#include "content/mypictures/PictureImport.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/Texture2D.h"
#include "support/ScopedMainStore.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"

namespace jigsaw {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::TestPictures;

// Built from the iterator range, so zero bytes inside a picture are kept.
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

Bytes Png(int width, int height) {
    Texture2D picture(width, height);
    picture.Fill({30, 160, 90, 255});
    Bytes out;
    std::string error;
    EXPECT_TRUE(ImageCodec::EncodePng(picture, out, error)) << error;
    return out;
}

// Reads the size from the file itself, so that the library's record can be checked against what
// was really written.
ImageHeader HeaderOf(const std::string& path) {
    Bytes bytes;
    EXPECT_TRUE(FileSystem::ReadAll(path, bytes).IsOk()) << path;
    ImageHeader header;
    std::string error;
    EXPECT_TRUE(ImageCodec::ReadHeader(bytes, header, error)) << path << ": " << error;
    return header;
}

class PictureImportTest : public ::testing::Test {
protected:
    // The library lies under data/mypictures and the sources under src, so counting the library's
    // files never counts a source.
    void SetUp() override { library.Load((folder.Path() / "data" / "mypictures").string()); }

    // Returns the full path, which Import takes directly; ImportAll can also be given the folder.
    std::string Source(const std::string& name, const Bytes& bytes) {
        fs::create_directories(folder.Path() / "src");
        const std::string path = (folder.Path() / "src" / name).string();
        TempFolder::WriteFile(path, Text(bytes));
        return path;
    }

    TempFolder folder;
    MyPicturesLibrary library;
};

// One run over a folder with good and bad files: a refused file must not stop the others, and must
// leave neither a record nor a file behind.
TEST_F(PictureImportTest, EachFileIsAddedWholeOrRefusedByNameWithNothingStored) {
    const Bytes square = TestPictures::Jpeg(512, 512);
    // The escapes are UTF-8 bytes for non-ASCII letters. The space before the extension is
    // deliberate: title and id must both lose it.
    const std::string unicode = "my holiday photo \xC3\xBC \xE5\x8C\x97\xE4\xBA\xAC .jpg";
    struct Case {
        std::string name;
        Bytes bytes;
        PictureImportOutcome outcome;
        // Refused cases leave both at 0 and never reach the size checks, so the zero has its
        // special meaning for added files alone.
        int width = 0, height = 0;  // as stored; 0 x 0: scaled down into 2048 x 2048, same shape
    };
    // The refused shapes sit close to accepted ones. 2000 x 500 is 4:1 and passes, while 1200 x
    // 256 is about 4.7:1 and is too narrow. 200 x 300 fails on size although its shape is fine.
    // The broken file is the first third of a good JPEG, and the huge one claims 40000 x 40000
    // while it holds the small square's data.
    const Case cases[] = {
        {"good.jpg", square, PictureImportOutcome::Added, 512, 512},
        {"four-by-three.jpg", TestPictures::Jpeg(1024, 768), PictureImportOutcome::Added, 1024, 768},
        {"panorama.jpg", TestPictures::Jpeg(2000, 500), PictureImportOutcome::Added, 2000, 500},
        {"large.jpg", TestPictures::Jpeg(3000, 2250), PictureImportOutcome::Added, 0, 0},
        {unicode, TestPictures::Jpeg(640, 480), PictureImportOutcome::Added, 640, 480},
        {"tiny.jpg", TestPictures::Jpeg(1, 1), PictureImportOutcome::TooSmall},
        {"small.png", Png(200, 300), PictureImportOutcome::TooSmall},
        {"strip.jpg", TestPictures::Jpeg(1200, 256), PictureImportOutcome::TooNarrow},
        {"broken.jpg", Bytes(square.begin(), square.begin() + static_cast<std::ptrdiff_t>(square.size() / 3)),
         PictureImportOutcome::Broken},
        {"huge.jpg", TestPictures::WithClaimedSize(square, 40000, 40000), PictureImportOutcome::TooLarge},
        {"empty.png", Bytes{}, PictureImportOutcome::NotAPicture},
    };
    for (const Case& c : cases) Source(c.name, c.bytes);
    // This file also lands in the src folder, but the folder scan takes picture files only. It is
    // therefore reported once, for the path given by itself.
    const std::string notes = Source("notes.txt", Bytes{'h', 'i', '\n'});
    const std::string missing = (folder.Path() / "gone.jpg").string();

    const std::vector<PictureImportResult> results =
        PictureImport::ImportAll({(folder.Path() / "src").string(), notes, missing}, library);
    // The names are distinct, so no result overwrites another in the map; at() throws for a file
    // that got no result.
    std::map<std::string, PictureImportResult> byName;
    for (const PictureImportResult& r : results) byName[r.name] = r;
    // 11 cases + 2 single files = 13 results.
    ASSERT_EQ(results.size(), std::size(cases) + 2) << "the folder's picture files, then the two files given";
    EXPECT_EQ(byName.at("notes.txt").outcome, PictureImportOutcome::NotAPicture);
    EXPECT_EQ(byName.at("gone.jpg").outcome, PictureImportOutcome::Unreadable);

    int added = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureImportResult& r = byName.at(c.name);
        EXPECT_EQ(r.outcome, c.outcome) << r.reason;
        EXPECT_NE(r.LogLine().find(c.name), std::string::npos) << "the log names the file";
        // A refused file needs a reason for the log and a message other than the success one; it
        // has no stored picture to look at.
        if (!r.IsAdded()) {
            EXPECT_FALSE(r.reason.empty());
            EXPECT_NE(r.MessageKey(), "mypictures_added");
            continue;
        }
        ++added;
        const MyPicture* stored = library.Find(r.id);
        ASSERT_NE(stored, nullptr);
        const ImageHeader picture = HeaderOf(library.PicturePath(r.id, true));
        EXPECT_EQ(picture.width, stored->Width);
        EXPECT_EQ(picture.height, stored->Height);
        if (c.width > 0) {
            EXPECT_EQ(stored->Width, c.width);
            EXPECT_EQ(stored->Height, c.height);
        } else {
            // The 3000 x 2250 picture is 4:3, so fitting it to 2048 gives 2048 x 1536. The lower
            // bound also admits a plain halving to 1500 x 1125, but not a needlessly small result.
            EXPECT_LE(std::max(stored->Width, stored->Height), PictureImport::MaxPictureSide);
            EXPECT_GE(std::max(stored->Width, stored->Height), PictureImport::MaxPictureSide / 2);
            EXPECT_NEAR(static_cast<double>(stored->Width) / stored->Height, 4.0 / 3.0, 0.01);
        }
        // The preview keeps the picture's shape: 512 on its long side, at least 256 on its short one.
        const ImageHeader preview = HeaderOf(library.PicturePath(r.id, false));
        // The expected long side is 512, or more where the short side would fall under 256. For
        // 2000 x 500 that is 256 * 2000 / 500 = 1024, so the preview is 1024 x 256. For 640 x 480
        // the same term is 341, so 512 wins and the preview is 512 x 384. The outer minimum keeps
        // a preview from being larger than its picture.
        const int longSide = std::max(stored->Width, stored->Height), shortSide = std::min(stored->Width, stored->Height);
        EXPECT_EQ(std::max(preview.width, preview.height), std::min(longSide, std::max(512, 256 * longSide / shortSide)));
        EXPECT_GE(std::min(preview.width, preview.height), 256);
        EXPECT_NEAR(static_cast<double>(preview.width) / preview.height,
                    static_cast<double>(stored->Width) / stored->Height, 0.02);
    }
    EXPECT_EQ(library.Pictures().size(), static_cast<size_t>(added));
    // Nothing else in the library's folders: the refused files left no trace.
    for (const char* sub : {"puzzles", "preview"}) {
        // Each added picture has one full-size file and one preview, so both folders must hold
        // exactly as many files as were added. A leftover from a refused or half-finished import
        // would raise the count.
        int files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(fs::path(library.Folder()) / sub)) ++files;
        EXPECT_EQ(files, added) << sub;
    }

    // The title keeps the inner spaces. The id turns them into underscores, keeps the non-ASCII
    // letters and the extension, and gets the my_ prefix.
    const PictureImportResult& holiday = byName.at(unicode);
    EXPECT_EQ(holiday.title, "my holiday photo \xC3\xBC \xE5\x8C\x97\xE4\xBA\xAC");
    EXPECT_EQ(holiday.id, "my_my_holiday_photo_\xC3\xBC_\xE5\x8C\x97\xE4\xBA\xAC.jpg");

    // The list on disk gives the same library to the next run.
    MyPicturesLibrary again;
    // No save was called, so this also shows that importing writes the list itself.
    again.Load(library.Folder());
    ASSERT_EQ(again.Pictures().size(), library.Pictures().size());
    EXPECT_EQ(again.Find(holiday.id)->Title, holiday.title);
}

// Importing one file twice adds a second picture and must not replace the first; the number goes
// before the extension.
TEST_F(PictureImportTest, TheSameNameTwiceGetsTwoIdsAndABrokenListIsKeptAside) {
    const std::string path = Source("beach.jpg", TestPictures::Jpeg(400, 300));
    const PictureImportResult first = PictureImport::Import(path, library);
    const PictureImportResult second = PictureImport::Import(path, library);
    ASSERT_TRUE(first.IsAdded() && second.IsAdded());
    EXPECT_EQ(first.id, "my_beach.jpg");
    EXPECT_EQ(second.id, "my_beach_2.jpg");

    const std::string list = library.Folder() + "/" + std::string(MyPicturesLibrary::ListFileName);
    // Cut-off JSON in place of the list. Loading must give an empty library, yet keep the damaged
    // text beside it under a new name, so its content is not lost.
    TempFolder::WriteFile(list, "{\"pictures\": [ broken");
    MyPicturesLibrary reread;
    reread.Load(library.Folder());
    EXPECT_TRUE(reread.Pictures().empty());
    EXPECT_EQ(TempFolder::ReadFile(list + ".broken"), "{\"pictures\": [ broken");
}

TEST_F(PictureImportTest, TheCategoryJoinsTheCatalogueAndOutlivesEveryConfigurationPass) {
    test::ScopedMainStore store;
    const std::string path = Source("Sommer am See.jpg", TestPictures::Jpeg(1024, 768));
    const PictureImportResult added = PictureImport::Import(path, library);
    ASSERT_TRUE(added.IsAdded()) << added.reason;

    auto descriptors = std::make_shared<CatalogueDescriptors>();
    RemoteCategoriesTexturesConfig categories;
    categories.Categories.push_back({"Landscapes", "Landscapes", 0, {{"hill.jpg", 0, false, ""}}});
    descriptors->SetData(std::nullopt, std::nullopt, categories, std::nullopt);
    PuzzleModel model(descriptors);
    // Publishing adds the player's category behind the one configured: 1 + 1 = 2.
    library.Publish(*descriptors, model);
    ASSERT_EQ(descriptors->GetAllCategories().size(), 2u);
    EXPECT_EQ(descriptors->GetAllCategories().back().Id, MyPicturesLibrary::CategoryId);
    // A later pass with other categories keeps the player's own.
    categories.Categories.push_back({"Fractals", "Fractals", 0, {}});
    // There is no second Publish here: the descriptors themselves hold on to the player's category
    // and put it last again, after the two configured ones.
    descriptors->SetData(std::nullopt, std::nullopt, categories, std::nullopt);
    ASSERT_EQ(descriptors->GetAllCategories().size(), 3u);
    EXPECT_EQ(descriptors->GetAllCategories().back().Id, MyPicturesLibrary::CategoryId);

    model.UpdatePuzzlesData(20260101);
    model.UpdateCategoriesData();
    // Three categories and the entry for all pictures make 4. The descriptors held Landscapes,
    // Fractals and the player's own in that order, and the places checked here run the other way,
    // so the last becomes the first after the entry for all pictures.
    ASSERT_EQ(model.dataCategories.size(), 4u);
    EXPECT_EQ(model.dataCategories[0]->Name, PuzzleModel::ALL_PUZZLES_NAME);
    EXPECT_EQ(model.dataCategories[1]->Name, MyPicturesLibrary::CategoryId) << "right after every picture";
    EXPECT_EQ(model.dataCategories[2]->Name, "Fractals");
    const PuzzleModel::ModelList mine = model.GetDataByCategoryName(MyPicturesLibrary::CategoryId);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]->Name, added.id);
    EXPECT_EQ(mine[0]->Title, "Sommer am See");
    EXPECT_TRUE(mine[0]->IsUnlocked);

    // A picture added while the lists are up shows in them at once.
    const PictureImportResult later = PictureImport::Import(Source("Winter.jpg", TestPictures::Jpeg(300, 400)), library);
    ASSERT_TRUE(later.IsAdded()) << later.reason;
    // The two update calls are not repeated, so Publish alone has to bring the new picture into
    // the model's lists.
    library.Publish(*descriptors, model);
    ASSERT_NE(model.FindByName(later.id), nullptr);
    EXPECT_EQ(model.FindByName(later.id)->Title, "Winter");
    EXPECT_EQ(model.GetDataByCategoryName(MyPicturesLibrary::CategoryId).size(), 2u);
    // Asked for the category's id, the library answers with a picture's file: here the preview of
    // the one added last.
    EXPECT_EQ(library.FileFor(MyPicturesLibrary::CategoryId, false), library.PicturePath(later.id, false));
}

}  // namespace
}  // namespace jigsaw
