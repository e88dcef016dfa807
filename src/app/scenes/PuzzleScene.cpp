// "PuzzleScene": camera with its controller, the generator holding the grid cut while loading, the
// generation entry and game controller, a top bar and the in-game screens. Tappable: PauseButton,
// HintButton, FilterButton, ModeButton, BackgroundButton, the pause panel's, hint screen's, coin
// shop's, lose screen's, the special piece's reward screen's and the message and no-connection
// popups' buttons, and the booster button, panels and claim screen (gameplay/boosters/BoosterViews.h). The level countdown (when the level has one) hangs under the top bar.
#include <memory>
#include <string>
#include <vector>

#include "app/bindings/RatePromptBinding.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/NoInternetScreenOpener.h"
#include "board/CameraController.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "board/RuntimeGeneration.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "core/EventDispatchController.h"
#include "core/GameConstants.h"
#include "economy/coins/ShopScreen.h"
#include "gameplay/boosters/BoosterViews.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/controller/SolveProvider.h"
#include "gameplay/hints/HintButtonController.h"
#include "gameplay/hints/HintScreen.h"
#include "gameplay/hints/HintViews.h"
#include "gameplay/hints/TimerController.h"
#include "gameplay/journal/MoveJournalController.h"
#include "gameplay/screens/InGameScreens.h"
#include "gameplay/screens/LoseScreen.h"
#include "gameplay/screens/MessageScreen.h"
#include "gameplay/screens/NoInternetConnectionScreen.h"
#include "gameplay/screens/PieceCounter.h"
#include "gameplay/screens/PausePanel.h"
#include "gameplay/screens/UndoButtons.h"
#include "gameplay/special/SpecialPieceScreen.h"
#include "gameplay/special/SpecialPieceTemplates.h"
#include "gameplay/special/SpecialPieceViews.h"
#include "gameplay/tray/PiecesTrayBuilder.h"
#include "gameplay/tray/TraySortButton.h"
#include "gameplay/tutorial/GameTutorial.h"
#include "gameplay/tutorial/TutorialFinger.h"
#include "gameplay/win/WinController.h"
#include "gameplay/win/WinViews.h"
#include "platform/ads/overlay/AdOverlayPresenter.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/files/FileSystem.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleBurst.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"

namespace jigsaw {

namespace {

constexpr float kBoardCameraSize = 9.0f;
constexpr float kTopBarHeight = 170.0f;

// A warm felt under the board, light in the middle.
TexturePtr TableCloth() {
    static TexturePtr cloth;
    if (cloth) return cloth;
    constexpr int size = 64;
    cloth = std::make_shared<Texture2D>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (x - size / 2.0f) / size, dy = (y - size / 2.0f) / size;
            const float light = 1.0f - 0.5f * (dx * dx + dy * dy);
            cloth->SetPixel(x, y, {static_cast<std::uint8_t>(52 * light), static_cast<std::uint8_t>(78 * light),
                                   static_cast<std::uint8_t>(96 * light), 255});
        }
    }
    cloth->SetName("table");
    cloth->Apply();
    return cloth;
}


Button& BarButton(Transform& bar, const char* name, const char* icon, float x) {
    Button& b = UiFactory::IconButton(bar, name, icon, ButtonStyle::Light, 120);
    RectOf(b).SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(b).SetAnchoredPosition({x, 0});
    return b;
}

// The play timer and the win screen behind the game controller's seams.
void ConnectTimerAndWin(GameController& controller, TimerController& timer, WinController& win) {
    const Ref<TimerController> t(&timer);
    const Ref<WinController> w(&win);
    auto saveKey = std::make_shared<std::string>();
    controller.seams.startPlayTimer = [t, saveKey](const std::string& key) {
        *saveKey = key;
        if (t) t->PuzzleStart(key);
    };
    controller.seams.savePlayTimer = [t](const std::string& key) {
        if (t) t->SaveProgress(key);
    };
    controller.seams.playTimerPaused = [t](bool paused) {
        if (t) t->GamePaused(paused);
    };
    controller.seams.playTimerWon = [t, saveKey] {
        if (t) t->PuzzleWin(*saveKey);
    };
    controller.seams.playTimeText = [t] { return t ? t->GetTimer() : std::string("00:00:00"); };
    controller.seams.addCoins = [](int coins) { UserDataStorage::SetCurrency(UserDataStorage::Currency() + coins); };
    controller.seams.refreshWinScreen = [w] {
        if (w) w->UpdateWinScreen();
    };
    controller.seams.showWinScreen = [w] {
        if (w) w->Show();
    };
}

// The hint button and screen behind the seams. With no hints left the screen offers more; when the
// coins fall short there it opens the coin shop.
void ConnectHints(GameController& controller, HintButtonController& button, HintScreen& screen, ShopScreen& shop) {
    const Ref<GameController> c(&controller);
    const Ref<HintButtonController> b(&button);
    const Ref<HintScreen> h(&screen);
    const Ref<ShopScreen> s(&shop);
    controller.seams.refreshHintButton = [c, b] {
        if (c && b) b->UpdateHints(c->remainingHints);
    };
    controller.seams.isHintButtonActive = [b] { return !b || b->IsActive(); };
    controller.seams.showHint = [h, s](std::function<void()> gainHints) {
        if (!h) return;
        h->Show(std::move(gainHints), [s] {
            if (s) s->Show();
        });
    };
    controller.seams.isHintScreenShown = [h] { return h && h->IsShown(); };
    controller.seams.hideHintScreen = [h] {
        if (h) h->Close();
    };
}

// A small pill under the top bar's middle for the level countdown; it never takes a tap, so pieces
// lying under it can still be grabbed.
Text& BuildCountdown(RectTransform& bar) {
    const UiSkin& skin = UiSkin::Get();
    RectTransform& pill = UiFactory::Panel(bar, "Countdown", {230, 84}, skin.palette.surface, 42);
    pill.SetAnchors({0.5f, 0}, {0.5f, 0});
    pill.SetPivot({0.5f, 1});
    pill.SetAnchoredPosition({0, -14});
    Text& clock = UiFactory::Icon(pill, "Icon", "timer", 52, skin.palette.danger);
    RectOf(clock).SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(clock).SetAnchoredPosition({48, 0});
    Text& text = UiFactory::Label(pill, "CountdownText", "0:00", TextStyle::Heading, skin.palette.textPrimary,
                                  TextAnchor::MiddleCenter, true);
    RectOf(text).Stretch(70, 0, 16, 0);
    pill.GetGameObject().SetActive(false);
    return text;
}

// The level countdown and the screen of a level lost to it.
void ConnectCountdown(GameController& controller, Text& countdown, LoseScreen& lose) {
    const Ref<GameController> c(&controller);
    const Ref<Text> t(&countdown);
    const Ref<LoseScreen> l(&lose);
    controller.seams.showCountdown = [t](bool shown) {
        if (t && t->GetTransform().Parent()) t->GetTransform().Parent()->GetGameObject().SetActive(shown);
    };
    controller.seams.setCountdownText = [t](const std::string& text) {
        if (t) t->SetText(text);
    };
    controller.seams.showLoseScreen = [l] {
        if (l) l->Show();
    };
    controller.seams.hideLoseScreen = [l] {
        if (l) l->Hide();
    };
    LoseScreenHost host;
    host.restart = [c] {
        if (c) c->Restart();
    };
    // Like the pause panel's way home: the puzzle is saved first.
    host.exit = [c] {
        if (!c) return;
        c->Save();
        c->LoadLevelByName(GameConstants::MenuSceneName);
    };
    lose.Connect(std::move(host));
}

// The special piece: the templates its discovery copies and the reward screen.
void ConnectSpecialPiece(GameController& controller, Scene& scene, SpecialPieceScreen& screen) {
    controller.specialPieceRayTemplate = &SpecialPieceTemplates::BuildRay(scene);
    controller.specialPiecePuzzleTemplate = &SpecialPieceTemplates::BuildPuzzle(scene);
    controller.specialPieceUI = &screen;
}

// A burst of paper strips over the whole screen when the puzzle is won.
void ConnectConfetti(GameController& controller, Scene& scene) {
    GameObject& go = scene.CreateGameObject("Confetti");
    auto& burst = go.AddComponent<ParticleBurst>();
    go.SetActive(false);
    const Ref<ParticleBurst> confetti(&burst);
    controller.seams.showConfetti = [confetti] {
        if (confetti) confetti->Play(static_cast<std::uint32_t>(Time::FrameCount()) + 1u);
    };
}

}  // namespace

void BuildPuzzleScene(Scene& scene) {
    if (EventDispatchController::Instance() == nullptr) {
        scene.CreateGameObject("EventDispatchController").AddComponent<EventDispatchController>();
    }
    if (GameScenes::forcedUseList) {
        if (TexturesController* textures = TexturesController::Instance()) textures->UsePuzzlePiecesList = *GameScenes::forcedUseList;
        GameScenes::forcedUseList.reset();
    }
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(kBoardCameraSize);
    camera.SetBackgroundColor(Color::FromHex(0x2A3F4F));
    auto& cameraController = cameraObject.AddComponent<CameraController>();
    // A pan never starts on the top bar or a screen.
    CameraController::IsPointerOverUi = [] { return EventSystem::Get().IsPointerOverGameObject(); };
    cameraController.controlledCamera = &camera;

    GameObject& generatorObject = scene.CreateGameObject("PuzzleGenerator");
    generatorObject.SetTag(RuntimeGeneration::GeneratorTag);
    auto& generator = generatorObject.AddComponent<PuzzleGenerator_Runtime>();
    generator.subElementsArray = GameScenes::KnobTemplates();
    if (!generator.subElementsArray.empty()) generator.subElement = generator.subElementsArray[0];
    generator.material = PuzzleGenerator_Runtime::CreatePieceMaterial();
    generator.assembledMaterial = PuzzleGenerator_Runtime::CreateAssembledMaterial();
    generator.anchoring = PuzzleAnchor::Center;
    generator.useShadows = true;
    // Portrait: the loose pieces lie above and below the board.
    generator.decomposeToLeft = false;
    generator.decomposeToRight = false;
    generator.decomposeToTop = true;
    generator.decomposeToBottom = true;
    generator.verticalAreasSize = {20.0f, 5.5f, 5.0f};
    generator.verticalAreaOffset = {0.0f, 1.0f, 1.0f};
    generator.autoVerticalAreaOffset = false;
    if (const auto& grid = PuzzleModel::GetInstance().PuzzleGrid) generator.puzzleGrid = *grid;

    // The canvas: top bar and screens.
    Canvas& canvas = UiFactory::ScreenCanvas(scene, "PuzzleCanvas", 3000);
    Transform& root = canvas.GetTransform();
    const UiSkin& skin = UiSkin::Get();
    RectTransform& bar = UiFactory::Panel(root, "TopBar", {1080, kTopBarHeight}, skin.palette.surface, 0);
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetAnchoredPosition({0, 0});
    bar.SetSizeDelta({0, kTopBarHeight});
    Button& pause = BarButton(bar, "PauseButton", "pause", 90);
    HintButtonController& hintButton = HintViews::BuildHintButton(bar, 120);
    RectOf(hintButton).SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(hintButton).SetAnchoredPosition({240, 0});
    Button& hint = *hintButton.GetComponent<Button>();
    Button& filter = BarButton(bar, "FilterButton", "filter_frames", 630);
    Button& mode = BarButton(bar, "ModeButton", "view_carousel", 860);
    Toggle& backgroundToggle = UiFactory::Switch(bar, "BackgroundButton", false);
    RectOf(backgroundToggle).SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(backgroundToggle).SetAnchoredPosition({985, 0});
    Text& countdown = BuildCountdown(bar);
    PausePanel& pausePanel = InGameScreens::BuildPausePanel(root);
    HintScreen& hintScreen = HintViews::BuildHintScreen(root);
    // Over the hint screen, which opens it when the coins fall short.
    ShopScreen& shop = ShopScreen::Build(root);
    LoseScreen& lose = InGameScreens::BuildLoseScreen(root);
    auto& timer = cameraObject.AddComponent<TimerController>();
    WinController& win = WinViews::BuildWinScreen(root, &timer);
    SpecialPieceScreen& specialPiece = SpecialPieceViews::BuildSpecialPieceScreen(root);
    MessageScreen& message = InGameScreens::BuildMessageScreen(root);
    // The picture cache asks for it when the connection goes.
    NoInternetConnectionScreen& noInternet = InGameScreens::BuildNoInternetConnectionScreen(root);
    cameraObject.AddComponent<NoInternetScreenOpener>().screen = &noInternet;

    // The game: the controller waits disabled until the generation entry hands it the board.
    GameObject& game = scene.CreateGameObject("GameController");
    game.SetActive(false);
    auto& controller = game.AddComponent<GameController>();
    controller.SetEnabled(false);
    controller.gameCamera = &camera;
    controller.pauseUI = &pausePanel;
    controller._pauseBtn = &pause;
    controller._hintBtn = &hint;
    controller._filtrationBtn = &filter;
    controller._switchBtn = &mode;
    controller._toggleActiveBackground = &backgroundToggle;
    controller.backgroundDefaultTable = TableCloth();
    controller.fitToScreenAnchor = ScreenAnchor::Center;
    controller.topBarScreenShare = kTopBarHeight / 1920.0f;
    // List mode: the pieces wait in a tray along the bottom edge (the left edge of a landscape window),
    // drawn over the board.
    PiecesTrayLayout trayLayout;
    trayLayout.topInset = kTopBarHeight;
    // Above the advert banner's strip, so the banner never covers a piece.
    if (const auto ads = AdOverlayPresenter::Installed()) trayLayout.bottomInset = ads->BannerStripHeight();
    PuzzlePiecesListScreen& tray = PiecesTrayBuilder::Create(scene, PuzzlePieceTweenData{}, trayLayout);
    tray.SetPieceReturnEvent(GameController::OnPieceReturn);
    controller._piecesListUI = Ref<Component>(&tray);
    controller.trayScreenShare = trayLayout.ScreenShare();
    controller.trayThickness = trayLayout.Thickness();
    auto& generation = game.AddComponent<RuntimeGeneration>();
    generation.puzzleGenerator = &generator;
    generation.gameController = Ref<Component>(&controller);
    ConnectTimerAndWin(controller, timer, win);
    ConnectHints(controller, hintButton, hintScreen, shop);
    ConnectCountdown(controller, countdown, lose);
    ConnectSpecialPiece(controller, scene, specialPiece);
    RatePromptBinding::Connect(controller, cameraObject);
    // The claim screen sits under the message popup, which a booster may open over it.
    BoosterViewsLayout boosterLayout;
    boosterLayout.bottomInset = trayLayout.ScreenShare() * 1920.0f;
    BoosterViews::Build(scene, game, root, &message, boosterLayout);
    // The guided first puzzle: the top bar is its button bar.
    game.AddComponent<GameTutorial>().finger = &TutorialFinger::Build(scene);
    controller.buttonsHolder = &bar.GetGameObject();
    PieceCounter::Build(bar, controller);
    ConnectConfetti(controller, scene);
    // Undo and redo, between the hint and the filter buttons.
    auto& journal = game.AddComponent<MoveJournalController>();
    journal.SetGame(&controller);
    UndoButtons::Build(bar, journal, 390);
    TraySortButton::Build(bar, controller, 740);
    game.SetActive(true);
    SolveProvider::Install(controller);
}

}  // namespace jigsaw
