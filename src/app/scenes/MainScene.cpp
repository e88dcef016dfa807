// "MainScene" until the menus exist: a scrolling list of the catalogue's pictures; a tap starts the
// picture at 4 x 4 through the loading pipeline. Carries out a pending command-line play request.
#include <memory>
#include <string>

#include "app/EventDispatchController.h"
#include "app/loading/LoadingImageController.h"
#include "app/scenes/GameScenes.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "board/RuntimeGeneration.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/store/Constants.h"
#include "gameplay/special/SpecialPieceController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

namespace {

constexpr int kListDifficulty = 4;
constexpr int kCatalogueWaitFrames = 600;

void Select(const std::string& id, int pieces) {
    PreferenceStore& store = PreferenceStore::Main();
    store.SetString(Constants::SELECTED_SPRITE, id);
    store.SetInt(Constants::SELECTED_DIFFICULT_IN_LIST, pieces);
    store.SetInt(Constants::SELECTED_DIFFICULT, pieces);
    // The picture's special-piece record goes with the selection, as the menus store it.
    if (const PuzzleModel::ModelPtr model = PuzzleModel::GetInstance().FindByName(id)) {
        SpecialPieceController::SaveSelected(*model);
    } else {
        Log::Warning("MainScene: {} is not in the catalogue", id);
    }
}

// Fills the list once the catalogue is known and runs a pending play request.
class MainSceneList : public Component {
public:
    Ref<LoadingImageController> loading;
    Ref<Transform> content;

protected:
    void Start() override { StartTask(Run()); }

private:
    Task<> Run() {
        co_await NextFrame();
        // The main list is built once the catalogue documents have been read; a play request waits for
        // it too, since the selection carries the picture's catalogue entry.
        PuzzleModel& model = PuzzleModel::GetInstance();
        for (int i = 0; i < kCatalogueWaitFrames && model.GetData().empty(); ++i) {
            model.UpdatePuzzlesData();
            if (model.GetData().empty()) co_await NextFrame();
        }
        if (model.GetData().empty()) Log::Warning("MainScene: the catalogue is still empty");
        if (GameScenes::pendingPlay) {
            const PlayRequest request = *GameScenes::pendingPlay;
            GameScenes::pendingPlay.reset();
            Log::Info("MainScene: playing {} at {} x {}", request.pictureId, request.pieces, request.pieces);
            GameScenes::forcedUseList = request.useList;
            Select(request.pictureId, request.pieces);
            if (request.continueGame) loading->ContinueButton(request.pictureId, request.pieces);
            else loading->LoadButton();
        }
        Fill();
    }

    void Fill() {
        if (!content) return;
        const UiSkin& skin = UiSkin::Get();
        for (const PuzzleModel::ModelPtr& model : PuzzleModel::GetInstance().GetData()) {
            if (!model || model->Type != TextureType::Puzzle) continue;
            const std::string id = model->Name;
            const std::string title = model->Title.empty() ? id : model->Title;
            Button& row = UiFactory::TextButton(*content, "Picture " + id, title, ButtonStyle::Secondary, {900, 130});
            (void)skin;
            Ref<LoadingImageController> l = loading;
            row.onClick.AddListener([l, id] {
                if (!l || l->IsRunning()) return;
                Select(id, kListDifficulty);
                l->LoadButton();
            });
        }
    }
};

}  // namespace

void BuildMainScene(Scene& scene) {
    if (EventDispatchController::Instance() == nullptr) {
        scene.CreateGameObject("EventDispatchController").AddComponent<EventDispatchController>();
    }
    GameObject& generatorObject = scene.CreateGameObject("PuzzleGenerator");
    generatorObject.SetTag(RuntimeGeneration::GeneratorTag);
    auto& generator = generatorObject.AddComponent<PuzzleGenerator_Runtime>();
    generator.subElementsArray = GameScenes::KnobTemplates();
    if (!generator.subElementsArray.empty()) generator.subElement = generator.subElementsArray[0];

    GameObject& canvasObject = scene.CreateUIObject("MainCanvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetSortingOrder(100);
    canvas.SetMatchWidthOrHeight(0.0f);
    canvas.UpdatePlacement();
    Transform& root = canvasObject.GetTransform();
    UiFactory::Backdrop(root);
    const UiSkin& skin = UiSkin::Get();
    Text& title = UiFactory::Label(root, "MainTitle", "Pictures", TextStyle::Title, skin.palette.textPrimary,
                                   TextAnchor::MiddleCenter, true);
    auto& titleRect = static_cast<RectTransform&>(title.GetTransform());
    titleRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    titleRect.SetAnchoredPosition({0, -100});
    ScrollRect& scroll = UiFactory::ScrollArea(root, "PictureList", {1080, 1700}, false, true);
    scroll.GetRectTransform().SetAnchors({0.5f, 0}, {0.5f, 0});
    scroll.GetRectTransform().SetPivot({0.5f, 0});
    scroll.GetRectTransform().SetAnchoredPosition({0, 0});
    RectTransform& content = *scroll.Content();
    auto& layout = content.GetGameObject().AddComponent<VerticalLayoutGroup>();
    layout.SetPadding({90, 90, 20, 20});
    layout.SetSpacing(24);
    layout.SetChildControlSize(false, false);
    layout.SetChildForceExpand(false, false);
    auto& fitter = content.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

    GameObject& flow = scene.CreateGameObject("MainSceneFlow");
    auto& loading = flow.AddComponent<LoadingImageController>();
    auto& list = flow.AddComponent<MainSceneList>();
    list.loading = &loading;
    list.content = &content;
}

}  // namespace jigsaw
