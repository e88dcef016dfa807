// "PuzzleScene": camera with its controller, the generator holding the grid cut while loading, the
// generation entry and game controller, a top bar and the in-game screens. Tappable: PauseButton,
// HintButton, FilterButton, ModeButton, BackgroundButton and the pause panel's buttons.
#include <memory>
#include <string>
#include <vector>

#include "app/EventDispatchController.h"
#include "app/scenes/GameScenes.h"
#include "board/CameraController.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "board/RuntimeGeneration.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/textures/TexturesController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/controller/SolveProvider.h"
#include "gameplay/screens/InGameScreens.h"
#include "gameplay/screens/PausePanel.h"
#include "gameplay/tray/PiecesTrayBuilder.h"
#include "gameplay/hints/TimerController.h"
#include "gameplay/win/WinController.h"
#include "gameplay/win/WinViews.h"
#include "content/store/UserDataStorage.h"
#include "platform/ads/overlay/AdOverlayPresenter.h"
#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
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

RectTransform& R(Component& c) { return static_cast<RectTransform&>(c.GetTransform()); }

Button& BarButton(Transform& bar, const char* name, const char* icon, float x) {
    Button& b = UiFactory::IconButton(bar, name, icon, ButtonStyle::Light, 120);
    R(b).SetAnchors({0, 0.5f}, {0, 0.5f});
    R(b).SetAnchoredPosition({x, 0});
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
    generator.puzzleGrid = PuzzleModel::GetInstance().PuzzleGrid;

    // The canvas: top bar and screens.
    GameObject& canvasObject = scene.CreateUIObject("PuzzleCanvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetSortingOrder(3000);
    canvas.SetMatchWidthOrHeight(0.0f);
    canvas.UpdatePlacement();
    Transform& root = canvasObject.GetTransform();
    const UiSkin& skin = UiSkin::Get();
    RectTransform& bar = UiFactory::Panel(root, "TopBar", {1080, kTopBarHeight}, skin.palette.surface, 0);
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetAnchoredPosition({0, 0});
    bar.SetSizeDelta({0, kTopBarHeight});
    Button& pause = BarButton(bar, "PauseButton", "pause", 100);
    Button& hint = BarButton(bar, "HintButton", "lightbulb", 300);
    Button& filter = BarButton(bar, "FilterButton", "filter_frames", 500);
    Button& mode = BarButton(bar, "ModeButton", "view_carousel", 700);
    Toggle& backgroundToggle = UiFactory::Switch(bar, "BackgroundButton", false);
    R(backgroundToggle).SetAnchors({0, 0.5f}, {0, 0.5f});
    R(backgroundToggle).SetAnchoredPosition({920, 0});
    PausePanel& pausePanel = InGameScreens::BuildPausePanel(root);
    auto& timer = cameraObject.AddComponent<TimerController>();
    WinController& win = WinViews::BuildWinScreen(root, &timer);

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
    // List mode: the pieces wait in a tray along the bottom edge, drawn over the board.
    PiecesTrayLayout trayLayout;
    // Above the advert banner's strip, so the banner never covers a piece.
    if (const auto ads = AdOverlayPresenter::Installed()) trayLayout.bottomInset = ads->BannerStripHeight();
    PuzzlePiecesListScreen& tray = PiecesTrayBuilder::Create(scene, PuzzlePieceTweenData{}, trayLayout);
    tray.SetPieceReturnEvent(GameController::OnPieceReturn);
    controller._piecesListUI = Ref<Component>(&tray);
    controller.trayScreenShare = trayLayout.ScreenShare();
    auto& generation = game.AddComponent<RuntimeGeneration>();
    generation.puzzleGenerator = &generator;
    generation.gameController = Ref<Component>(&controller);
    ConnectTimerAndWin(controller, timer, win);
    game.SetActive(true);
    SolveProvider::Install(controller);
}

}  // namespace jigsaw
