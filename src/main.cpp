// Entry point: reads the command line into EngineSettings, starts the engine and the first scene.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "app/bindings/GameServices.h"
#include "app/mypictures/PictureDropImporter.h"
#include "app/mypictures/PictureImportCommand.h"
#include "app/bindings/ServiceBindings.h"
#include "app/notices/SaveNotice.h"
#include "app/sandbox/SandboxScene.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/SceneControl.h"
#include "board/PuzzleGenerationRules.h"
#include "core/GameConstants.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSettings.h"
#include "platform/engine/PlatformServices.h"
#include "platform/scene/SceneManager.h"

namespace {

// "540x960" -> width and height; false on anything else.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    // The outputs are written only once both checks have passed, so a rejected text leaves width
    // and height as they were.
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // The fourth conversion is there to catch trailing text: "540x960" fills three fields and
    // passes, "540x960p" fills four, and "540" fills one, so both of these are refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    // Each side must lie within 64 to 16384, which also turns away zero and negative numbers.
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace jigsaw;
    EngineSettings settings;
    // The default is text too, so it goes through the same parser as a size given by the player.
    std::string window = "540x960";

    CLI::App app{"Jigsaw: a casual jigsaw-puzzle game"};
    app.add_option("--data-dir", settings.dataDir, "Folder for saves, the picture cache and logs");
    app.add_option("--host", settings.host, "Base URL of the picture host (default: the bundled host)");
    app.add_option("--remote-config", settings.remoteConfig, "URL of the remote configuration document");
    app.add_option("--lang", settings.lang, "Language of the texts");
    app.add_option("--ads", settings.ads, "Simulated adverts or none")->check(CLI::IsMember({"sim", "off"}));
    // The option is kept because the text alone can't tell whether the player typed 540x960 or
    // left the default.
    CLI::Option* windowOption = app.add_option("--window", window, "Window size WxH (default: as the last run left it)")->capture_default_str();
    app.add_flag("--fullscreen", settings.fullscreen, "Full screen");
    app.add_option("--log-level", settings.logLevel, "debug, info, warning, error or off")->capture_default_str();
    app.add_flag("--headless", settings.headless, "No window: simulated clock and software renderer");
    app.add_option("--renderer", settings.renderer, "gpu or software (default: gpu in a window, software headless)")
        ->check(CLI::IsMember({"auto", "gpu", "software"}))
        ->capture_default_str();
    app.add_option("--script", settings.scriptFile, "Play a script of commands")->check(CLI::ExistingFile);
    app.add_option("--screenshots", settings.screenshotsDir, "Where script screenshots go");
    app.add_flag("--offline-services", settings.offlineServices, "Keep every network service offline");
    app.add_flag("--dev", settings.dev, "Developer options");
    app.add_option("--content-dir", settings.contentDir, "Generated assets and bundled host (default: next to the game)");
    bool sandboxStart = false;
    PlayRequest play;
    std::string playMode;
    app.add_flag("--sandbox", sandboxStart, "Start in the UI sandbox");
    app.add_option("--play", play.pictureId, "Play this catalogue picture at once");
    // Beyond the difficulty panel's 14, up to what the generator cuts, to measure big boards.
    app.add_option("--pieces", play.pieces, "Pieces per side for --play (4 to 35)")
        ->check(CLI::Range(4, jigsaw::PuzzleGenerationRules::MaxCells))
        ->capture_default_str();
    app.add_flag("--continue", play.continueGame, "Continue the saved game of --play");
    app.add_option("--mode", playMode, "Pieces in the tray (list) or on the field (heap) for the first game")->check(CLI::IsMember({"list", "heap"}));
    std::string tutorialForm;
    app.add_option("--tutorial", tutorialForm, "Play --play as the guided first puzzle (full: five pieces, light: three)")
        ->check(CLI::IsMember({"full", "light"}));
    std::vector<std::string> addPictures;
    app.add_option("--add-pictures", addPictures,
                   "Add these pictures (files or folders) to My pictures in the data folder, then exit");
    // The macro returns from main on a bad option and also after printing --help, so nothing below
    // runs in those cases.
    CLI11_PARSE(app, argc, argv);
    // Without --mode the request keeps the useList value it was constructed with.
    if (!playMode.empty()) play.useList = playMode == "list";
    if (!tutorialForm.empty()) {
        // The guided form is a way of playing a named picture, so it is refused with code 2 when
        // --play gave none.
        if (play.pictureId.empty()) {
            std::fprintf(stderr, "--tutorial needs --play ID\n");
            return 2;
        }
        play.tutorial = tutorialForm == "full" ? jigsaw::PuzzleGameState::TutorialFull : jigsaw::PuzzleGameState::TutorialLight;
    }

    // True even when the typed size equals the default, since it counts uses of the option and
    // doesn't compare values.
    settings.windowSizeGiven = windowOption->count() > 0;
    if (!ParseWindowSize(window, settings.windowWidth, settings.windowHeight)) {
        std::fprintf(stderr, "--window: expected WxH such as 540x960, got '%s'\n", window.c_str());
        return 2;
    }
    Log::Level level = Log::Level::Info;
    if (!Log::ParseLevel(settings.logLevel, level)) {
        std::fprintf(stderr, "--log-level: unknown level '%s'\n", settings.logLevel.c_str());
        return 2;
    }
    Log::SetLevel(level);
    // Called after the options are parsed and before the first readers of the folders: the import
    // takes dataDir from here, and so does the engine its settings.
    settings.ResolveDefaults();
    // Importing ends the program with the command's own code, before an engine is built.
    if (!addPictures.empty()) return PictureImportCommand::Run(settings.dataDir, addPictures);

    // Stays 1 when the engine can't start in a run without a script.
    int exitCode = 1;
    {
        // The enclosing block ends the engine's life before main returns, while everything inside
        // it can still use the engine.
        Engine engine(settings);
        // The script is loaded only after Init has succeeded. An empty script name skips that step
        // and counts as success.
        if (engine.Init() && (settings.scriptFile.empty() || engine.LoadScript(settings.scriptFile))) {
            PlatformServices::Start(settings);
            GameServices::Start(settings);
            // Scenes are registered before LoadScene below asks for one of them by name.
            sandbox::RegisterSandboxScene();
            GameScenes::Register(settings.AssetsDir());
            if (!play.pictureId.empty()) GameScenes::RequestPlay(play);
            else GameScenes::forcedUseList = play.useList;  // --mode alone: the first game chosen in the menu
            SceneControl::Install();
            SaveNotice::Install();
            PictureDropImporter::Install();
            SceneManager::Get().LoadScene(sandboxStart ? sandbox::SandboxSceneName : GameConstants::SplashSceneName);
            exitCode = engine.Run();
            // Scenes go before the services they use and the renderer they were drawn with.
            SceneManager::Get().Reset();
            ServiceBindings::Uninstall();
            PlatformServices::Stop();
        } else if (!settings.scriptFile.empty()) {
            // With --script given, a failed Init and a script that can't be loaded both end in
            // code 2.
            exitCode = 2;
        }
        // Also reached when start-up failed, so scenes are dropped on both paths before the
        // engine's destructor runs at the closing brace. After a normal run this is a second call.
        SceneManager::Get().Reset();
    }
    return exitCode;
}
