/*
 * Runs the whole game inside a benchmark process, one frame at a time, and takes it down again.
 * The constructor starts engine, services and scenes in that order and ends by opening the menu;
 * the session is ready only if all of it worked. OpenMenu, Play and RunFrames are loops around
 * Step, the one place where a frame is run, timed and paced. Scenes, input, log level and
 * preferences are process-wide, so two sessions must not overlap. The grab-point helpers turn
 * board or tray pieces into screen pixels for input to be injected through Step.
 */
#include "bench/support/GameSession.h"

#include <chrono>
#include <thread>

#include "app/bindings/GameServices.h"
#include "app/bindings/ServiceBindings.h"
#include "menus/loading/LoadingImageController.h"
#include "app/scenes/GameScenes.h"
#include "content/store/Constants.h"
#include "content/textures/TexturesController.h"
#include "core/GameConstants.h"
#include "board/PuzzleController.h"
#include "board/PuzzlePiece.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/controller/IPiecesTray.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineSettings.h"
#include "platform/engine/PlatformServices.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw::bench {

namespace {

EngineSettings SessionSettings(const std::string& dataDir, int width, int height, const GameSession::Source& source,
                               const std::string& renderer) {
    EngineSettings s;
    s.renderer = renderer;
    s.host = source.hostUrl;
    s.remoteConfig = source.remoteConfigUrl;
    s.headless = true;
    s.windowWidth = width;
    s.windowHeight = height;
    s.dataDir = dataDir;
    s.contentDir = JIGSAW_CONTENT_DIR;
    s.ads = "off";  // the start-of-puzzle advert is not part of the path measured
    // A host folder wins over both URLs set above: with "/tmp/host" the remote document becomes
    // the file URL of "/tmp/host/remote-config.json".
    if (!source.hostDir.empty()) {
        s.host = EngineSettings::FileUrl(source.hostDir);
        s.remoteConfig = EngineSettings::FileUrl(source.hostDir + "/remote-config.json");
    }
    s.ResolveDefaults();
    return s;
}

// The camera and the piece's renderer are dereferenced unchecked, so callers test both first.
Vector2 ScreenMiddle(const GameController& game, const PuzzlePiece& piece) {
    const Vector3 p = game.gameCamera->WorldToScreenPoint(piece.renderer->GetBounds().center);
    return {p.x, p.y};
}

// The bounds are exclusive: on a 540 pixel wide screen x must lie between 8 and 532, so a point at
// exactly 8 is refused.
bool OnScreen(Vector2 p) {
    constexpr float margin = 8.0f;
    return p.x > margin && p.y > margin && p.x < static_cast<float>(Screen::Width()) - margin &&
           p.y < static_cast<float>(Screen::Height()) - margin;
}

LoadingImageController* MenuLoading() {
    return SceneManager::Get().ActiveScene().FindObjectOfType<LoadingImageController>(true);
}

}  // namespace

GameSession::GameSession(int width, int height, const Source& source, const std::string& renderer) {
    SceneManager::Get().Reset();
    Input::Reset();
    Log::SetLevel(Log::Level::Warning);
    // The seed has to be in place before the engine and services start on this folder. A failed
    // copy is only logged, and the session goes on with whatever arrived.
    if (!source.seedDataDir.empty()) {
        std::error_code ec;
        std::filesystem::copy(source.seedDataDir, _data.Path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) Log::Error("GameSession: the seed data could not be copied: {}", ec.message());
    }
    const EngineSettings settings = SessionSettings(_data.Path().string(), width, height, source, renderer);
    _engine = std::make_unique<Engine>(settings);
    // Leaving here keeps both flags false, so the destructor does not stop services that were
    // never started.
    if (!_engine->Init()) return;
    PlatformServices::Start(settings);
    GameServices::Start(settings, false);
    // Set before the menu is tried, so the services are stopped even when OpenMenu times out.
    _servicesStarted = true;
    GameScenes::Register(settings.AssetsDir());
    _ready = OpenMenu();
}

GameSession::~GameSession() {
    // Scenes go before the services they use and the renderer they were drawn with.
    SceneManager::Get().Reset();
    if (_servicesStarted) {
        ServiceBindings::Uninstall();
        PlatformServices::Stop();
    }
    _engine.reset();
    SceneManager::Get().Reset();
    Input::Reset();
    Log::SetLevel(Log::Level::Info);
}

bool GameSession::OpenMenu(int maxFrames) {
    SceneManager::Get().LoadScene(GameConstants::MenuSceneName);
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        // Checked after the step, and on the scene's name as well, so a loading controller in
        // another scene does not count as the menu.
        if (SceneManager::Get().ActiveScene().Name() == GameConstants::MenuSceneName && MenuLoading() != nullptr) {
            return true;
        }
    }
    Log::Error("GameSession: the menu did not open");
    return false;
}

// Needs the menu to be the active scene; otherwise it returns false at once with frames at 0. On a
// time-out frames equals maxFrames.
bool GameSession::Play(const std::string& pictureId, int pieces, bool useList, int& frames, int maxFrames) {
    frames = 0;
    LoadingImageController* loading = MenuLoading();
    if (loading == nullptr) return false;
    PreferenceStore& store = PreferenceStore::Main();
    // The choice travels through the preferences and forcedUseList, not through arguments, so all
    // of it must be written before LoadButton. forcedUseList keeps its value after the play.
    store.SetString(Constants::SELECTED_SPRITE, pictureId);
    store.SetInt(Constants::SELECTED_DIFFICULT_IN_LIST, pieces);
    store.SetInt(Constants::SELECTED_DIFFICULT, pieces);
    GameScenes::forcedUseList = useList;
    loading->LoadButton();
    while (frames < maxFrames) {
        Step();
        // As a headless run of the game does: file and image work finishes within the frame, so the
        // frame count is the path's own and not how often an idle frame fits into a decode.
        Engine::WaitForBackgroundWork();
        ++frames;
        if (Game() != nullptr) return true;
    }
    Log::Error("GameSession: {} did not become playable within {} frames", pictureId, maxFrames);
    return false;
}

// The recorded time is taken before the sleep, so pacing never inflates it. When paced, a 5 ms
// frame sleeps about 11.7 ms more, while one over 16.667 ms returns without sleeping and the lost
// time is not made up later. Background work that callers wait for after Step is not in the
// recorded time.
void GameSession::Step(const std::function<void()>& inject) {
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::microseconds(16667);
    _engine->Step(inject);
    if (_frameTimes != nullptr) {
        _frameTimes->push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (_paced) std::this_thread::sleep_until(end);
}

void GameSession::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Step();
        Engine::WaitForBackgroundWork();
    }
}

void GameSession::ForgetPicturesInMemory() {
    if (TexturesController* textures = TexturesController::Instance()) textures->UnloadBigTextures();
}

GameController* GameSession::Game() {
    Scene& scene = SceneManager::Get().ActiveScene();
    if (scene.Name() != GameConstants::GamePlaySceneName) return nullptr;
    GameObject* holder = scene.Find("GameController");
    GameController* game = holder != nullptr ? holder->GetComponent<GameController>() : nullptr;
    // The controller can exist before its board does, so Play keeps stepping until the puzzle is
    // set.
    return game != nullptr && game->puzzle ? game : nullptr;
}

bool GameSession::FindLoosePiece(GameController& game, Vector2& screen) {
    PuzzleController& board = *game.puzzle;
    for (int index : board.movedPieces) {
        const Vector3 middle = board.pieces[static_cast<size_t>(index)]->renderer->GetBounds().center;
        // Any piece under the middle is accepted, not only this one, and the point may be off
        // screen; FieldGrabPoint is stricter on both.
        if (board.GetPointedPieceId(middle) < 0) continue;
        const Vector3 p = game.gameCamera->WorldToScreenPoint(middle);
        screen = {p.x, p.y};
        return true;
    }
    return false;
}

const char* GameSession::ModeName(const GameController& game) {
    return game.CurrentGameMode() == GameMode::List ? "list" : "heap";
}

// With three suitable pieces, skip 1 gives the second, and skip 5 runs out and gives the third,
// still returning true. When none suits, at is left untouched.
bool GameSession::FieldGrabPoint(GameController& game, int skip, Vector2& at) {
    if (!game.puzzle || !game.gameCamera) return false;
    PuzzleController& board = *game.puzzle;
    bool found = false;
    for (int index : board.movedPieces) {
        const PuzzlePiece& piece = *board.pieces[static_cast<size_t>(index)];
        if (!piece.renderer || !piece.IsActive()) continue;
        if (board.GetPointedPieceId(piece.renderer->GetBounds().center) != index) continue;
        const Vector2 p = ScreenMiddle(game, piece);
        if (!OnScreen(p)) continue;
        at = p;
        found = true;
        if (skip-- <= 0) break;
    }
    return found;
}

bool GameSession::TrayGrabPoint(GameController& game, Vector2& at) {
    IPiecesTray* tray = game.PiecesTray();
    if (tray == nullptr || !game.gameCamera) return false;
    for (const IPiecesTray::Slot& slot : tray->SlotsInOrder()) {
        // A slot may hold no piece, so empty ones are passed over.
        if (slot.piece == nullptr || !slot.piece->renderer) continue;
        const Vector2 p = ScreenMiddle(game, *slot.piece);
        if (!OnScreen(p)) continue;
        at = p;
        return true;
    }
    return false;
}

}  // namespace jigsaw::bench
