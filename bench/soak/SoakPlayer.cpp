#include "bench/soak/SoakPlayer.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "board/PuzzleController.h"
#include "board/PuzzlePiece.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/textures/TexturesController.h"
#include "core/GameConstants.h"
#include "economy/coins/CoinUnlock.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/win/WinController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Script.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/events/UiRaycaster.h"

namespace jigsaw::soak {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr const char* kIdleScript = "wait 1000000\n";
// Time for a popup's opening animation before its button is tapped.
constexpr const char* kSettle = "wait 0.6\n";
// How long the special piece's ray and flight take at most before its reward screen shows.
constexpr int kSpecialPieceFrames = 8 * 60;

Scene& Active() { return SceneManager::Get().ActiveScene(); }

bool InScene(const std::string& name) { return Active().Name() == name; }

// As the script runner finds a tap-ui target: active, with a RectTransform, in the active scene.
GameObject* FindUi(const std::string& name) {
    GameObject* found = nullptr;
    Active().ForEachObject([&](GameObject& o) {
        if (found == nullptr && !o.IsDestroying() && o.IsActiveInHierarchy() && o.Name() == name &&
            dynamic_cast<RectTransform*>(&o.GetTransform()) != nullptr) {
            found = &o;
        }
    });
    return found;
}

// The object's middle is on screen and a tap there reaches it (or a child or parent of it), as the
// script runner's own check before a tap-ui.
bool Reachable(GameObject& object) {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return false;
    Vector3 corners[4];
    static_cast<RectTransform&>(object.GetTransform()).GetWorldCorners(corners);
    const Vector3 lower = camera->WorldToScreenPoint(corners[0]);
    const Vector3 upper = camera->WorldToScreenPoint(corners[2]);
    const Vector2 middle{(lower.x + upper.x) * 0.5f, (lower.y + upper.y) * 0.5f};
    if (middle.x < 0 || middle.y < 0 || middle.x >= Screen::Width() || middle.y >= Screen::Height()) return false;
    RaycastResult hit;
    if (!UiRaycaster::Raycast(middle, hit) || !hit.IsValid()) return true;
    const Transform& at = hit.gameObject->GetTransform();
    const Transform& target = object.GetTransform();
    return &at == &target || at.IsChildOf(target) || target.IsChildOf(at);
}

bool ReachableByName(const std::string& name) {
    GameObject* object = FindUi(name);
    return object != nullptr && Reachable(*object);
}

GameController* Game() {
    if (!InScene(GameConstants::GamePlaySceneName)) return nullptr;
    GameObject* holder = Active().Find("GameController");
    GameController* game = holder != nullptr ? holder->GetComponent<GameController>() : nullptr;
    return game != nullptr && game->puzzle ? game : nullptr;
}

int UnplacedPieces(const PuzzleController& board) {
    int n = 0;
    for (const auto& piece : board.pieces) n += piece->IsAssemble() ? 0 : 1;
    return n;
}

// Every picture unlocked, as a player who bought them all: a lock would stop the path at a price. Again
// before every choice, since the whole catalogue arrives after the first page.
void UnlockAll() {
    for (const PuzzleModel::ModelPtr& model : PuzzleModel::GetInstance().GetData())
        if (!model->IsUnlocked) CoinUnlock::UnlockEntry(*model);
}

bool HasUnplacedSpecialPiece(const PuzzleController& board) {
    for (const auto& piece : board.pieces)
        if (piece->IsSpecialPiece && !piece->IsAssemble()) return true;
    return false;
}

}  // namespace

SoakPlayer::SoakPlayer(Engine& engine, int pieces) : _engine(engine), _pieces(pieces) { Idle(); }

void SoakPlayer::Idle() {
    Script idle;
    std::string error;
    idle.Parse(kIdleScript, error);
    _engine.SetScript(std::move(idle));
}

bool SoakPlayer::UseFetchedCatalogue(std::size_t pictures) {
    // The menu is built on the catalogue at hand when it opens (the built-in one); the fetched one is
    // merged when it arrives and the menu opened again on it, as at the next start of the game.
    const auto fetched = [pictures] {
        const TexturesController* textures = TexturesController::Instance();
        return textures != nullptr && textures->GetAllTextures().size() >= pictures;
    };
    if (!WaitUntil(fetched, 30.0f, "the fetched catalogue")) return false;
    PuzzleModel::GetInstance().UpdatePuzzleInData(TexturesController::Instance()->GetAllTextures(), false);
    SceneManager::Get().LoadScene(GameConstants::MenuSceneName);
    Frame();
    return WaitUntil([] { return InScene(GameConstants::MenuSceneName); }, 30.0f, "the menu");
}

bool SoakPlayer::PlayFirst() {
    if (!TapTile() || !ChooseSizeAndPlay() || !SolveToWin()) return false;
    ++_played;
    return true;
}

bool SoakPlayer::PlayNext(Route route) {
    const bool reached = route == Route::WinScreen ? FromWinOffer() : FromMenu();
    if (!reached || !ChooseSizeAndPlay() || !SolveToWin()) return false;
    ++_played;
    return true;
}

bool SoakPlayer::FromMenu() {
    if (!Tap("WinMenuButton")) return false;
    if (!WaitUntil([] { return InScene(GameConstants::MenuSceneName); }, 30.0f, "the menu after the win")) return false;
    return TapTile();
}

bool SoakPlayer::FromWinOffer() {
    WinController* win = Active().FindObjectOfType<WinController>();
    if (win == nullptr) return Fail("no win screen");
    UnlockAll();
    const PuzzleModel::ModelList& offers = win->NextPuzzles();
    for (std::size_t slot = 0; slot < offers.size(); ++slot) {
        if (!offers[slot]->IsUnlocked) continue;
        if (!Tap(fmt::format("WinNextPuzzle{}", slot))) return false;
        // The menu opens on the difficulty panel of the offered picture.
        return WaitUntil([] { return InScene(GameConstants::MenuSceneName); }, 30.0f, "the menu after next");
    }
    // Every picture played: the win screen offers nothing new, so the player goes through the menu.
    ++_menuFallbacks;
    return FromMenu();
}

bool SoakPlayer::TapTile() {
    // A little further down the list each time, so the tiles played change.
    const int drags = _scroll++ % 4;
    std::string scroll = "wait 1\n";
    for (int i = 0; i < drags; ++i) scroll += "drag 540 1450 540 750 0.4\nwait 0.4\n";
    // Until the list's inertia has died down: a tile must stay where it was seen.
    scroll += "wait 2\n";
    if (!Run(scroll)) return false;
    UnlockAll();
    std::vector<std::string> fresh, played;
    for (const PuzzleModel::ModelPtr& model : PuzzleModel::GetInstance().GetData()) {
        if (!ReachableByName(model->Name)) continue;
        (model->Progress == 0 ? fresh : played).push_back(model->Name);
    }
    const std::vector<std::string>& pick = fresh.empty() ? played : fresh;
    if (pick.empty()) return Fail("no picture tile in view on the menu");
    const std::string& id = pick[static_cast<std::size_t>(_played) % pick.size()];
    if (!Run("tap-ui " + id + "\n")) return false;
    // A picture played before asks whether to continue or start afresh.
    const std::string size = fmt::format("Difficulty_{}", _pieces);
    if (!WaitUntil([&] { return ReachableByName(size) || ReachableByName("NewGameButton"); }, 20.0f,
                   "the difficulty panel or the continue popup")) {
        return false;
    }
    return ReachableByName(size) || Tap("NewGameButton");
}

bool SoakPlayer::ChooseSizeAndPlay() {
    if (!Tap(fmt::format("Difficulty_{}", _pieces)) || !Tap("PlayButton")) return false;
    return WaitUntil([] { return Game() != nullptr; }, 60.0f, "a playable board");
}

bool SoakPlayer::SolveToWin() {
    // The board and the tray settle in before the first drag, as a player looks before playing.
    if (!Run("wait 1.5\n")) return false;
    const std::string claim = "SpecialPieceClaimButton";
    for (int guard = 0; guard < 4 * _pieces * _pieces; ++guard) {
        if (ReachableByName(claim)) {
            if (!ClaimSpecialPiece()) return false;
            continue;
        }
        GameController* game = Game();
        if (game == nullptr) return Fail("the board went away while solving");
        if (UnplacedPieces(*game->puzzle) == 0) {
            if (!WaitUntil([&] { return ReachableByName("WinMenuButton") || ReachableByName(claim); }, 30.0f,
                           "the win screen")) {
                return false;
            }
            if (ReachableByName("WinMenuButton")) return true;
            continue;
        }
        const bool special = HasUnplacedSpecialPiece(*game->puzzle);
        if (!Run("solve 1\n")) return false;
        // The special piece's reward screen follows its ray, unless the piece was found before.
        game = Game();
        if (special && game != nullptr && !HasUnplacedSpecialPiece(*game->puzzle)) {
            for (int frame = 0; frame < kSpecialPieceFrames && !ReachableByName(claim); ++frame) Frame();
        }
    }
    return Fail("the board was not solved");
}

bool SoakPlayer::ClaimSpecialPiece() {
    if (!Tap("SpecialPieceClaimButton")) return false;
    return WaitUntil([] { return FindUi("SpecialPieceScreen") == nullptr; }, 20.0f, "the reward to fly") &&
           Run("wait 1\n");
}

bool SoakPlayer::Run(const std::string& text, float maxSeconds) {
    Script script;
    std::string error;
    if (!script.Parse(text, error)) return Fail("bad soak script: " + error);
    _engine.SetScript(std::move(script));
    const int frames = static_cast<int>(std::ceil(maxSeconds / kFrameSeconds));
    for (int i = 0; i < frames; ++i) {
        Frame();
        if (_engine.ExitCode() != 0) return Fail("the script failed (its line is on stderr): " + text);
        if (Input::QuitRequested()) {
            Idle();
            Input::Reset();  // clears the quit the finished script asked for
            return true;
        }
    }
    return Fail("the script took too long: " + text);
}

bool SoakPlayer::WaitUntil(const std::function<bool()>& condition, float maxSeconds, const std::string& what) {
    const int frames = static_cast<int>(std::ceil(maxSeconds / kFrameSeconds));
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        Frame();
    }
    return Fail(fmt::format("waited {} s for {}", maxSeconds, what));
}

bool SoakPlayer::Tap(const std::string& name, float maxSeconds) {
    if (!WaitUntil([&] { return ReachableByName(name); }, maxSeconds, "'" + name + "'")) return false;
    return Run(std::string(kSettle) + "tap-ui " + name + "\n");
}

bool SoakPlayer::Fail(std::string error) {
    _error = fmt::format("puzzle {}: {} (scene {})", _played + 1, std::move(error), Active().Name());
    return false;
}

void SoakPlayer::Frame() {
    _engine.Step();
    // As a headless run of the game: file and image work finishes within the frame.
    Engine::WaitForBackgroundWork();
}

}  // namespace jigsaw::soak
