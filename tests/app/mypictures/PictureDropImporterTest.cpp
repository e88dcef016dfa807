// Files dropped on the window: the frame's drops reach the importer through the input path, the good
// picture joins My pictures and the message popup names every file with what became of it.
#include <gtest/gtest.h>

#include <string>

#include "app/mypictures/PictureDropImporter.h"
#include "content/mypictures/MyPicturesLibrary.h"
#include "gameplay/screens/InGameScreens.h"
#include "gameplay/screens/MessageScreen.h"
#include "platform/files/DataFolder.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/text/Text.h"
#include "support/GameStrings.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"

namespace jigsaw {
namespace {

using test::TempFolder;

// Gives each test a scene with the message popup and a data folder inside a temporary one, so
// imported pictures stay out of the usual data folder.
class PictureDropImporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.IsReady());
        ASSERT_TRUE(strings.IsLoaded());
        previousRoot = DataFolder::Root();
        DataFolder::SetRoot((folder.Path() / "data").string());
        PictureDropImporter::Install();
        engine.Load("MainScene", [](Scene& scene) {
            Canvas& canvas = UiFactory::ScreenCanvas(scene, "Popups", 100);
            InGameScreens::BuildMessageScreen(canvas.GetTransform());
        });
    }
    // Runs before the members are destroyed, so the root no longer points into the temporary
    // folder when that goes away.
    void TearDown() override { DataFolder::SetRoot(previousRoot); }

    // Writes a real file and returns its path, because a drop carries a path and not the contents.
    std::string File(const std::string& name, const Bytes& bytes) {
        const std::string path = folder / name;
        TempFolder::WriteFile(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }
    std::string ShownMessage() const {
        const GameObject* label = FindGameObject("MessageText");
        const Text* text = label != nullptr ? label->GetComponent<Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<none>";
    }

    testing::HeadlessEngine engine;
    test::GameStrings strings{"en"};
    TempFolder folder;
    std::string previousRoot;
};

// The three files cover three outcomes: 800 by 600 is imported, 1 by 1 is below the 256 pixel
// minimum, and two bytes of text are no picture at all.
TEST_F(PictureDropImporterTest, DroppedFilesAreImportedAndEachIsNamedToThePlayer) {
    const std::string garden = File("Garden at dusk.jpg", test::TestPictures::Jpeg(800, 600));
    const std::string tiny = File("tiny.jpg", test::TestPictures::Jpeg(1, 1));
    const std::string text = File("list.txt", Bytes{'a', 'b'});
    // All three drops fall in the same frame, so they form one batch and share one message.
    engine.Step(1, [&] {
        Input::InjectDroppedFile(garden);
        Input::InjectDroppedFile(tiny);
        Input::InjectDroppedFile(text);
    });
    // Leaves time for the import, and enough frames for a drop that was handled twice to show up
    // as a second picture.
    engine.Step(30);

    const MyPicturesLibrary& library = MyPicturesLibrary::Shared();
    ASSERT_EQ(library.Pictures().size(), 1u) << "one picture, once, though the drop was seen for a frame";
    // The id is "my_" plus the file name with its spaces turned into underscores; the title keeps
    // the spaces and loses the extension.
    EXPECT_EQ(library.Pictures()[0].Id, "my_Garden_at_dusk.jpg");
    EXPECT_EQ(library.Pictures()[0].Title, "Garden at dusk");
    EXPECT_EQ(library.Pictures()[0].Width, 800);

    const MessageScreen* screen = SceneManager::Get().ActiveScene().FindObjectOfType<MessageScreen>();
    ASSERT_NE(screen, nullptr) << "the message popup is shown";
    // One line for each file in the order of the drop, in the English texts loaded by the fixture.
    EXPECT_EQ(ShownMessage(), "Garden at dusk.jpg is now in My pictures.\n"
                              "tiny.jpg is too small: a picture needs at least 256 pixels on each side.\n"
                              "list.txt is not a picture. Use a JPEG or PNG file.");
    EXPECT_TRUE(Input::DroppedFiles().empty()) << "drops last one frame";
}

}  // namespace
}  // namespace jigsaw
