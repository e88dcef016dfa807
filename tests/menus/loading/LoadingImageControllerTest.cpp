/*
 * These tests start the loading controller from its entry points and step frames until the game
 * scene is built or the controller stops running. On the way a picture is downloaded or found in
 * memory, cut into a grid, possibly held back by an advert, and handed over through the store and
 * the catalogue. Results are read from the stub game scene, the store, the server's request
 * counts, the hooks and the captured log. Failures and cancellations must leave the player in the
 * menu with the loading state off. Tests that need a clean start for each case build their own
 * fixture inside the loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "menus/loading/InterstitialSeam.h"
#include "menus/loading/LoadingFixture.h"
#include "menus/loading/LoadingHooks.h"
#include "board/CameraController.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/catalogue/RemoteTexturesConfigs.h"
#include "content/special/SpecialPieceController.h"
#include "content/store/Constants.h"
#include "content/store/OpeningPuzzleState.h"
#include "gameplay/screens/InGameScreens.h"
#include "gameplay/screens/MessageScreen.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "support/TestPictures.h"
#include "support/ui/FindUnder.h"

namespace jigsaw {
namespace {

using test::LoadingFixture;
using test::TempFolder;

// Asks for the main store on every call and keeps no reference, since some tests build a new
// fixture for each case.
PreferenceStore& Store() { return PreferenceStore::Main(); }

// Every expected line appears in the log, in this order.
void ExpectLinesInOrder(const std::string& log, const std::vector<std::string>& lines) {
    // Each search starts where the last match ended, so a line listed twice must be logged twice.
    // The texts must match the log to the letter, spelling and double spaces included. A failed
    // assertion leaves only this helper, not the calling test.
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing (in order): \"" << line << "\"\n" << log;
        at = found + line.size();
    }
}

class LoadingImageControllerTest : public ::testing::Test {
protected:
    // Writes what the picture list leaves behind for a new game: the picture and the difficulty
    // chosen in the list. The difficulty being played has a separate key, which the controller
    // fills.
    void SelectPicture(int listDifficulty) {
        Store().SetString(Constants::SELECTED_SPRITE, LoadingFixture::Picture);
        Store().SetInt(Constants::SELECTED_DIFFICULT_IN_LIST, listDifficulty);
    }
    bool RunUntilSceneLoaded() { return f.StepUntil([&] { return f.IsGameSceneLoaded(); }); }

    LoadingFixture f;
};

// Follows a new game from the button to the game scene. Old values are planted first, a start
// count of 2 and a kept zoom, so that the later checks can only pass if the controller changed
// them.
TEST_F(LoadingImageControllerTest, NewGameDownloadsCutsAndHandsOverToTheGameScene) {
    f.HostPicture();
    SelectPicture(4);
    Store().SetInt(Constants::PUZZLE_START_COUNT, 2);
    CameraController::UseLastZoomValue = true;
    std::vector<std::string> preloads;
    LoadingHooks::puzzlePreloadingStart = [&](const std::string& id) { preloads.push_back(id); };
    std::vector<std::int64_t> generationTimings;
    LoadingHooks::performanceTracing = [&](std::string_view name, std::int64_t ms) {
        // The hook receives timings under several possible names; filtering keeps the count of 1
        // tied to the generation alone.
        if (name == "puzzle_gameplay_generation") generationTimings.push_back(ms);
    };

    Log::StartCapture();
    f.Controller().LoadButton();
    f.Step();
    // Loading state: the swapped groups, the locked button, the circle turning 5 rad/s.
    EXPECT_TRUE(f.shownWhileLoading->IsActiveInHierarchy());
    EXPECT_FALSE(f.hiddenWhileLoading->IsActiveInHierarchy());
    EXPECT_FALSE(f.playButton->IsInteractable());
    const Quaternion before = f.circle->LocalRotation();
    f.Step();
    // The angle is in degrees and the speed in radians, so 5 rad/s is multiplied by 57.29578. A
    // frame of 1/60 s, for example, would turn the circle by about 4.77 degrees.
    EXPECT_NEAR(Quaternion::Angle(before, f.circle->LocalRotation()), 5.0f * Time::DeltaTime() * 57.29578f, 0.05f);

    ASSERT_TRUE(RunUntilSceneLoaded());
    f.Step();  // the closing lines come with the first frame of the new scene
    const std::string log = Log::StopCapture();

    // Reopening makes the values come from what was written to storage, so a value that was set
    // but not saved fails here.
    f.store->Reopen();  // the hand-over as the game scene of a later launch would read it
    EXPECT_EQ(Constants::SelectedSprite(), LoadingFixture::Picture);
    EXPECT_EQ(Store().GetInt(Constants::SELECTED_DIFFICULT, 0), 4);
    EXPECT_EQ(Store().GetString(Constants::OPENNING_PUZZLE_STATE), "New");
    EXPECT_EQ(Constants::PuzzleStartPuzzleCount(), 3);
    EXPECT_FALSE(CameraController::UseLastZoomValue);
    EXPECT_EQ(preloads, std::vector<std::string>{LoadingFixture::Picture});
    EXPECT_EQ(generationTimings.size(), 1u);
    // One request in total: cutting and handing over use the picture already downloaded and do not
    // fetch it again.
    EXPECT_EQ(f.server.RequestCount(std::string("/puzzles/") + LoadingFixture::Picture), 1);

    // The game scene was built with the cut grid and the picture in the catalogue.
    EXPECT_EQ(f.gameSceneBuilds, 1);
    ASSERT_EQ(f.handedGrid.cols, 4);
    ASSERT_EQ(f.handedGrid.rows, 4);
    ASSERT_EQ(f.handedGrid.elements.size(), 16u);
    // An element without a texture would mean that the scene was opened before the cutting was
    // finished.
    for (const auto& element : f.handedGrid.elements) {
        ASSERT_TRUE(element && element->texture);
    }
    ASSERT_TRUE(f.handedPicture);
    EXPECT_EQ(f.handedPicture->Width(), LoadingFixture::PictureSize);

    // The order shows that the phases are nested: generation lies inside preparation, and the
    // scene starts to load only after preparation has ended.
    ExpectLinesInOrder(log, {"Perfomance LoadNewPuzzleAsync Start ", "Perfomance PrepareGameAsync  Start ",
                             "Perfomance GeneratePuzzleAsync pic.jpg Start ", "Perfomance GeneratePuzzleAsync pic.jpg  ",
                             "Perfomance PrepareGameAsync  End. ", "Perfomance LoadNewPuzzleAsync PrepareGameAsync pic.jpg End: ",
                             "Perfomance  LoadGameSceneAsync  Start ", "Perfomance  LoadGameSceneAsync  End ",
                             "Perfomance LoadGameSceneAsync pic.jpg End: "});
    EXPECT_NE(log.find("Perfomance LoadNewPuzzleAsync TryShowAdsAsync Start"), std::string::npos);
    EXPECT_EQ(log.find("TryShowAdsAsync End"), std::string::npos);  // no advert was shown
}

// The host has no picture here, so the game can only start from memory. Difficulty 5 gives 5 x 5 =
// 25 pieces.
TEST_F(LoadingImageControllerTest, PictureInMemoryStartsWithoutNetwork) {
    f.PictureInMemory();
    SelectPicture(5);
    f.Controller().LoadButton();
    ASSERT_TRUE(RunUntilSceneLoaded());
    EXPECT_EQ(f.server.RequestCount(std::string("/puzzles/") + LoadingFixture::Picture), 0);
    EXPECT_EQ(f.handedGrid.Count(), 25);
    EXPECT_EQ(f.handedGrid.elements.size(), 25u);
}

// Three ways into a game that is not new. They differ in where the picture and difficulty come
// from, but must end with the same stored selection, the requested state and a 6 x 6 grid of 36
// pieces.
TEST(LoadingImageControllerCases, ContinueAndTutorialEntriesStoreSelectionAndState) {
    enum class Entry { Popup, WelcomeBack, Tutorial };
    struct Case {
        const char* name;
        Entry entry;
        PuzzleGameState state;
    } cases[] = {{"popup", Entry::Popup, PuzzleGameState::Continue},
                 {"welcome back", Entry::WelcomeBack, PuzzleGameState::Continue},
                 {"tutorial", Entry::Tutorial, PuzzleGameState::TutorialLight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadingFixture fixture;
        fixture.PictureInMemory();
        // A known other state is stored first, so the state read at the end must have been written
        // by the controller.
        Store().SetString(Constants::OPENNING_PUZZLE_STATE, "None");
        Store().SetInt(Constants::SELECTED_DIFFICULT_IN_LIST, 8);  // only a new game reads it
        CameraController::UseLastZoomValue = true;
        switch (c.entry) {
            // The popup passes no arguments: the picture is the stored selection and the
            // difficulty is read from the picture's own key, "pic.jpg_current_diff".
            case Entry::Popup:
                Store().SetString(Constants::SELECTED_SPRITE, LoadingFixture::Picture);
                Store().SetInt(std::string(LoadingFixture::Picture) + "_current_diff", 6);
                fixture.Controller().ContinueButton();
                break;
            // Here the picture and difficulty are passed in, and the stored selection names
            // another picture, so the test fails if the arguments do not replace it. The tutorial
            // entry is set up in the same way.
            case Entry::WelcomeBack:
                Store().SetString(Constants::SELECTED_SPRITE, "other.jpg");
                fixture.Controller().ContinueButton(LoadingFixture::Picture, 6);
                break;
            case Entry::Tutorial:
                Store().SetString(Constants::SELECTED_SPRITE, "other.jpg");
                fixture.Controller().StartTutorial(LoadingFixture::Picture, 6, PuzzleGameState::TutorialLight);
                break;
        }
        // Checked before the first step: the entry points clear the flag in the call itself, not
        // somewhere in the later loading.
        EXPECT_FALSE(CameraController::UseLastZoomValue);
        ASSERT_TRUE(fixture.StepUntil([&] { return fixture.IsGameSceneLoaded(); }));
        EXPECT_EQ(Constants::SelectedSprite(), LoadingFixture::Picture);
        EXPECT_EQ(Store().GetInt(Constants::SELECTED_DIFFICULT, 0), 6);
        EXPECT_EQ(OpeningPuzzleState::Read(), c.state);
        EXPECT_EQ(fixture.handedGrid.cols, 6);
        EXPECT_EQ(fixture.handedGrid.elements.size(), 36u);
    }
}

// No "_current_diff" value is stored for the picture, so continuing falls back to 4 columns.
TEST_F(LoadingImageControllerTest, ContinueWithoutSavedDifficultyPlaysFour) {
    f.PictureInMemory();
    Store().SetString(Constants::SELECTED_SPRITE, LoadingFixture::Picture);
    f.Controller().ContinueButton();
    ASSERT_TRUE(RunUntilSceneLoaded());
    EXPECT_EQ(f.handedGrid.cols, 4);
}

// The 9 is the difficulty of an earlier game. A new game must not fall back to it when the list
// gave none; it takes 4 and overwrites the 9.
TEST_F(LoadingImageControllerTest, MissingListDifficultyStartsFourByFour) {
    f.PictureInMemory();
    Store().SetString(Constants::SELECTED_SPRITE, LoadingFixture::Picture);
    Store().SetInt(Constants::SELECTED_DIFFICULT, 9);
    f.Controller().LoadButton();
    ASSERT_TRUE(RunUntilSceneLoaded());
    EXPECT_EQ(Store().GetInt(Constants::SELECTED_DIFFICULT, 0), 4);
    EXPECT_EQ(f.handedGrid.elements.size(), 16u);
}

// The difficulty still stored when the button is pressed belongs to the old board, so the clearing
// must use it before the new one replaces it. In the other order the keys of the 4x4 board would
// be wiped and those of the 6x6 board would stay.
TEST_F(LoadingImageControllerTest, NewGameClearsTheReplacedBoardNotTheNewOne) {
    f.PictureInMemory();
    SelectPicture(4);
    Store().SetInt(Constants::SELECTED_DIFFICULT, 6);  // the board being replaced
    Store().SetInt("Puzzle_pic.jpg_6x6_SPP", 7);
    Store().SetInt("Puzzle_pic.jpg_4x4_SPP", 3);
    SpecialPieceController::SaveSelected(SpecialPieceData{"pic.jpg", SpecialPuzzlePieceState::NotCompleted, 7});
    std::vector<std::string> trackerCleared;
    LoadingHooks::clearFieldTracker = [&](const std::string& key) { trackerCleared.push_back(key); };

    f.Controller().LoadButton();
    // No frame has run yet, so this holds the clearing to the button call itself. The tracker gets
    // the bare board key, without the "_SPP" ending.
    EXPECT_EQ(trackerCleared, std::vector<std::string>{"Puzzle_pic.jpg_6x6"});
    EXPECT_FALSE(Store().HasKey("Puzzle_pic.jpg_6x6_SPP"));
    EXPECT_EQ(Store().GetInt("Puzzle_pic.jpg_4x4_SPP", 0), 3);
    // The result may be empty, so it is tested before the state is read. The selected special
    // piece is kept but set back to not started.
    ASSERT_TRUE(SpecialPieceController::LoadSelected());
    EXPECT_EQ(SpecialPieceController::LoadSelected()->State, SpecialPuzzlePieceState::NotStarted);
    ASSERT_TRUE(RunUntilSceneLoaded());
}

// The rotation is read from a key made of "rotation_" and the picture's name. Continuing a rotated
// picture reports nothing, because the report stands for a start.
TEST(LoadingImageControllerCases, RotatedPictureIsReportedOnNewGameOnly) {
    struct Case {
        const char* name;
        bool newGame;
        int rotation;
        int reports;
    } cases[] = {{"new rotated", true, 1, 1}, {"new plain", true, 0, 0}, {"continue rotated", false, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadingFixture fixture;
        fixture.PictureInMemory();
        Store().SetString(Constants::SELECTED_SPRITE, LoadingFixture::Picture);
        Store().SetInt("rotation_pic.jpg", c.rotation);
        std::vector<std::string> reported;
        LoadingHooks::puzzleStartWithRotation = [&](const std::string& id) { reported.push_back(id); };
        if (c.newGame) fixture.Controller().LoadButton();
        else fixture.Controller().ContinueButton();
        // The constructor with a count repeats the name: 1 report gives a list of one picture, 0
        // gives an empty list. It is compared before any step, so the report has to come from the
        // button call.
        EXPECT_EQ(reported, std::vector<std::string>(static_cast<size_t>(c.reports), LoadingFixture::Picture));
        ASSERT_TRUE(fixture.StepUntil([&] { return fixture.IsGameSceneLoaded(); }));
    }
}

// The run ends without a scene, so the test waits for the controller to stop, not for the game.
// The loading state must be undone completely: button usable, hidden group back.
TEST_F(LoadingImageControllerTest, FailedDownloadShowsNoConnectionAndStaysInTheMenu) {
    SelectPicture(4);  // nothing on the host: 404
    Log::StartCapture();
    f.Controller().LoadButton();
    ASSERT_TRUE(f.StepUntil([&] { return !f.Controller().IsRunning(); }));
    const std::string log = Log::StopCapture();
    EXPECT_EQ(f.noConnectionScreens, 1);
    EXPECT_FALSE(f.IsGameSceneLoaded());
    EXPECT_FALSE(f.Controller().showLoading);
    EXPECT_TRUE(f.playButton->IsInteractable());
    EXPECT_TRUE(f.hiddenWhileLoading->IsActiveInHierarchy());
    ExpectLinesInOrder(log, {"Perfomance PrepareGameAsync  End. No Interner ",
                             "Perfomance LoadNewPuzzleAsync PrepareGameAsync pic.jpg End: "});
    // Preparation logs its end on failure too, so the missing scene line is what shows that the
    // flow stopped there.
    EXPECT_EQ(log.find("LoadGameSceneAsync  Start"), std::string::npos);

    // The earlier failure answers the next attempt at once, with no new request.
    const int requests = f.server.RequestCount("/puzzles/pic.jpg");
    f.Controller().LoadButton();
    // Two frames are enough only because the remembered failure is used; a new request would take
    // longer and also raise the count. The player is still told again, which makes the second
    // screen.
    f.Step(2);
    EXPECT_FALSE(f.Controller().IsRunning());
    EXPECT_EQ(f.noConnectionScreens, 2);
    EXPECT_EQ(f.server.RequestCount("/puzzles/pic.jpg"), requests);
}

// A picture that does not come always tells the player something: the no-connection screen while its
// host is unreachable, otherwise that this picture is unavailable.
TEST(LoadingFailureTest, FailedPictureTellsThePlayerWhy) {
    struct Case {
        const char* name;
        bool hostUnreachable;
        Bytes served;  // empty: nothing on the host
        bool noConnectionScreen;
    };
    // The three cases separate the reasons: no such file, a file that arrives but is refused as a
    // 1 x 1 picture, and a host that cannot be reached. Only the last may blame the connection.
    const Case cases[] = {
        {"missing on the host", false, {}, false},
        {"refused picture", false, test::TestPictures::Jpeg(1, 1), false},
        {"host unreachable", true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadingFixture f;
        // With this screen in the scene, a missing picture is answered by its message.
        // FailedDownloadShowsNoConnectionAndStaysInTheMenu builds no such screen and gets the
        // no-connection screen for the same missing file.
        MessageScreen& message = InGameScreens::BuildMessageScreen(f.Controller().GetTransform());
        if (!c.served.empty()) {
            std::filesystem::create_directories(f.host.Path() / "puzzles");
            TempFolder::WriteFile(f.host / (std::string("puzzles/") + LoadingFixture::Picture),
                                  std::string(c.served.begin(), c.served.end()));
        }
        if (c.hostUnreachable) {
            // The catalogue is pointed at an address that refuses connections. The wait below
            // matters: the controller must find the host already marked unreachable when the load
            // fails.
            RemotePuzzleTexturesConfig puzzles;
            puzzles.BaseUrl = test::TestHttpServer::RefusedUrl("");
            puzzles.Textures.push_back({LoadingFixture::Picture, 0, false});
            f.Textures().SetData(puzzles, std::nullopt, std::nullopt, std::nullopt, true, true);
            ASSERT_TRUE(f.StepUntil([&] { return !f.Textures().IsInternetConnectionReachable(); }));
        }
        Store().SetString(Constants::SELECTED_SPRITE, LoadingFixture::Picture);
        f.Controller().LoadButton();
        ASSERT_TRUE(f.StepUntil([&] { return !f.Controller().IsRunning(); }));
        f.Step(2);
        EXPECT_FALSE(f.IsGameSceneLoaded());
        EXPECT_EQ(f.noConnectionScreens, c.noConnectionScreen ? 1 : 0);
        // Exactly one of the two screens appears, so the message is expected whenever the
        // no-connection screen is not.
        EXPECT_EQ(message.GetGameObject().IsActiveSelf(), !c.noConnectionScreen);
        if (!c.noConnectionScreen) {
            GameObject* text = test::FindUnder(message.GetTransform(), "MessageText");
            ASSERT_NE(text, nullptr);
            // Compared with the text looked up under the controller's key, so the test does not
            // depend on the wording or the language.
            EXPECT_EQ(text->GetComponent<Text>()->GetText(),
                      LocalizedText::Lookup(LocalizedText::kGeneralTable, LoadingImageController::PictureUnavailableKey, {}));
        }
    }
}

// A cancelled download is not a failure, so no screen appears. The delay holds the answer back
// long enough for the cancel to arrive while the download is open.
TEST_F(LoadingImageControllerTest, CancelledDownloadEndsQuietly) {
    f.HostPicture();
    f.server.SetRule("/puzzles/pic.jpg", {test::TestHttpServer::Fault::Delay, 3000});
    SelectPicture(4);
    f.Controller().LoadButton();
    // Cancelling before the download is counted would find nothing to stop, and the load would
    // then go on to the game.
    ASSERT_TRUE(f.StepUntil([&] { return f.Textures().ProcessingDownloadsCount() == 1; }));
    f.Textures().BreakDownloadSelectedBigSprite();
    ASSERT_TRUE(f.StepUntil([&] { return !f.Controller().IsRunning(); }));
    EXPECT_EQ(f.noConnectionScreens, 0);
    EXPECT_FALSE(f.IsGameSceneLoaded());
    EXPECT_FALSE(f.Controller().showLoading);
}

// 12 x 12 = 144 pieces, with the fixture's clock allowing a few each frame, keep the generator
// busy over many frames, so the cancel reliably falls in the middle of the cutting.
TEST_F(LoadingImageControllerTest, CancelledGenerationLoadsNoScene) {
    f.PictureInMemory();
    SelectPicture(12);
    Log::StartCapture();
    f.Controller().LoadButton();
    ASSERT_TRUE(f.StepUntil([&] { return f.Generator().IsGenerating(); }));
    f.Generator().BreakGenerationPuzzleEventHandler();
    ASSERT_TRUE(f.StepUntil([&] { return !f.Controller().IsRunning(); }));
    const std::string log = Log::StopCapture();
    EXPECT_FALSE(f.IsGameSceneLoaded());
    EXPECT_FALSE(f.Controller().showLoading);
    const auto& grid = PuzzleModel::GetInstance().PuzzleGrid;
    // Either no grid or an empty one is accepted; a partly cut grid left in the catalogue would
    // look like a finished board to later code.
    EXPECT_TRUE(!grid || grid->IsEmpty());
    EXPECT_EQ(f.noConnectionScreens, 0);
    // The closing line of the generation is logged even when it was cancelled.
    EXPECT_NE(log.find("Perfomance GeneratePuzzleAsync pic.jpg  "), std::string::npos);
}

// The menu has no generator here, so Generator() must not be used. The load has to end by itself,
// without a connection screen, because the picture was available.
TEST(LoadingImageControllerNoGenerator, NoGeneratorLoadsNoScene) {
    LoadingFixture f(false);
    f.PictureInMemory();
    Store().SetString(Constants::SELECTED_SPRITE, LoadingFixture::Picture);
    f.Controller().LoadButton();
    ASSERT_TRUE(f.StepUntil([&] { return !f.Controller().IsRunning(); }));
    EXPECT_FALSE(f.IsGameSceneLoaded());
    EXPECT_FALSE(f.Controller().showLoading);
    EXPECT_EQ(f.noConnectionScreens, 0);
}

// The advert runs beside the generation and the scene needs both. The test keeps the close
// callback, so it decides when the advert ends and can let the grid be ready first.
TEST_F(LoadingImageControllerTest, SceneWaitsForAnInterstitialThatOutlastsGeneration) {
    f.PictureInMemory();
    SelectPicture(4);
    std::vector<std::string> journal;
    std::function<void()> close;
    InterstitialSeam::increaseGameAttemptsCount = [&] { journal.push_back("attempt"); };
    InterstitialSeam::canShowInterstitialOnStartPuzzlePlay = [&] { return true; };
    InterstitialSeam::showInterstitialOnStartPuzzlePlay = [&](std::function<void()> onClosed) {
        journal.push_back("show");
        close = std::move(onClosed);
    };
    InterstitialSeam::loadInterstitial = [&] { journal.push_back("load next"); };

    Log::StartCapture();
    f.Controller().LoadButton();
    ASSERT_TRUE(f.StepUntil([&] { const auto& grid = PuzzleModel::GetInstance().PuzzleGrid; return grid && !grid->IsEmpty(); }));
    // The grid is complete at this point, so 30 more frames would be ample for the scene to load
    // if it did not wait for the advert.
    f.Step(30);
    EXPECT_FALSE(f.IsGameSceneLoaded());
    // An empty std::function throws when called, so this makes a missing advert a readable
    // failure.
    ASSERT_TRUE(close);
    close();
    ASSERT_TRUE(RunUntilSceneLoaded());
    const std::string log = Log::StopCapture();
    // The next advert is loaded only after this one was shown, and the attempt is counted before
    // either.
    EXPECT_EQ(journal, (std::vector<std::string>{"attempt", "show", "load next"}));
    ExpectLinesInOrder(log, {"Perfomance LoadNewPuzzleAsync TryShowAdsAsync Start",
                             "Perfomance PrepareGameAsync  End. ", "Perfomance LoadNewPuzzleAsync TryShowAdsAsync End",
                             "Perfomance LoadNewPuzzleAsync PrepareGameAsync pic.jpg End: "});
}

// The attempt is counted even when no advert is due, so the count does not depend on whether one
// is shown. Without an advert nothing holds the scene back.
TEST_F(LoadingImageControllerTest, NoInterstitialDueDoesNotWait) {
    f.PictureInMemory();
    SelectPicture(4);
    bool shown = false;
    int attempts = 0;
    InterstitialSeam::increaseGameAttemptsCount = [&] { ++attempts; };
    InterstitialSeam::canShowInterstitialOnStartPuzzlePlay = [] { return false; };
    InterstitialSeam::showInterstitialOnStartPuzzlePlay = [&](std::function<void()>) { shown = true; };
    f.Controller().LoadButton();
    ASSERT_TRUE(RunUntilSceneLoaded());
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(shown);
}

// This entry stops after the picture: it cuts nothing and opens no scene, and tells its caller by
// callback whether the picture came. The callback must run exactly once, which is why results are
// gathered in a list and not in a single flag.
TEST(LoadingImageControllerCases, BigImageOnlyReportsAndHidesTheLoadingState) {
    struct Case {
        const char* name;
        bool hosted;
        bool expected;
        int noConnection;
    } cases[] = {{"downloaded", true, true, 0}, {"failed", false, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadingFixture fixture;
        if (c.hosted) fixture.HostPicture();
        Store().SetString(Constants::SELECTED_SPRITE, LoadingFixture::Picture);
        std::vector<bool> results;
        fixture.Controller().LoadNewBigImagePuzzleAsync([&](bool ok) { results.push_back(ok); });
        fixture.Step();
        // Checked after one frame, while the download is still open, so that the loading state is
        // seen on before it is seen off.
        EXPECT_TRUE(fixture.Controller().showLoading);
        ASSERT_TRUE(fixture.StepUntil([&] { return !results.empty(); }));
        EXPECT_EQ(results, std::vector<bool>{c.expected});
        EXPECT_FALSE(fixture.Controller().showLoading);
        EXPECT_EQ(fixture.noConnectionScreens, c.noConnection);
        // On success the picture is left in the catalogue for the caller; on failure nothing may
        // remain there.
        EXPECT_EQ(PuzzleModel::GetInstance().SelectedPuzzleBigSize != nullptr, c.expected);
        EXPECT_FALSE(fixture.IsGameSceneLoaded());
    }
}

// States are stored as text, so each value from 0 to 7 must come back from its own name. Matching
// is case-sensitive: "continue" is not the name of a state, and like empty text it gives no value
// instead of a default.
TEST(OpeningPuzzleStateTest, NamesRoundTripAndUnknownTextIsNoState) {
    for (int v = 0; v <= 7; ++v) {
        const auto state = static_cast<PuzzleGameState>(v);
        EXPECT_EQ(OpeningPuzzleState::Parse(OpeningPuzzleState::Name(state)), state);
    }
    EXPECT_EQ(OpeningPuzzleState::Name(PuzzleGameState::TutorialLight), "TutorialLight");
    EXPECT_EQ(OpeningPuzzleState::Parse(""), std::nullopt);
    EXPECT_EQ(OpeningPuzzleState::Parse("continue"), std::nullopt);
}

}  // namespace
}  // namespace jigsaw
