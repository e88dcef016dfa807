// "MainScene" until the menus exist: a scrolling grid of the catalogue's pictures with their previews; a
// tap starts the picture at 4 x 4 through the loading pipeline. Carries out a pending command-line play
// request, and starts the selected picture again after a restart.
#include <memory>
#include <string>

#include "menus/loading/LoadingImageController.h"
#include "app/scenes/GameScenes.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "board/RuntimeGeneration.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/special/SpecialPieceController.h"
#include "content/store/Constants.h"
#include "content/store/OpeningPuzzleState.h"
#include "content/textures/TexturesController.h"
#include "core/EventDispatchController.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/GridLayoutGroup.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

namespace {

constexpr int kListDifficulty = 4;
constexpr int kCatalogueWaitFrames = 600;
constexpr int kPreviewPollFrames = 6;
constexpr float kTilePadding = 24.0f;
constexpr float kPreviewSide = 420.0f;
const Vector2 kTileSize{kPreviewSide + 2 * kTilePadding, kPreviewSide + 2 * kTilePadding + 96};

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
        } else if (OpeningPuzzleState::Read() == PuzzleGameState::Restart) {
            // A restart or a next picture from the win screen: until there is a difficulty panel to
            // open, the selected picture starts again at once at its selected size.
            OpeningPuzzleState::Store(PuzzleGameState::None);
            const PreferenceStore& store = PreferenceStore::Main();
            const std::string id = store.GetString(Constants::SELECTED_SPRITE, "");
            const int pieces = store.GetInt(Constants::SELECTED_DIFFICULT, kListDifficulty);
            if (!id.empty()) {
                Log::Info("MainScene: starting {} again at {} x {}", id, pieces, pieces);
                Select(id, pieces);
                loading->LoadButton();
            }
        }
        Fill();
    }

    // A tile whose preview has not arrived yet.
    struct PendingPreview {
        std::string id;
        Ref<Image> image;
    };

    void Fill() {
        if (!content) return;
        for (const PuzzleModel::ModelPtr& model : PuzzleModel::GetInstance().GetData()) {
            if (!model || model->Type != TextureType::Puzzle) continue;
            const std::string id = model->Name;
            Image& preview = AddTile(id, model->Title.empty() ? id : model->Title);
            _pending.push_back({id, Ref<Image>(&preview)});
        }
        _pending.shrink_to_fit();
    }

    Image& AddTile(const std::string& id, const std::string& title) {
        const UiSkin& skin = UiSkin::Get();
        RectTransform& tile = UiFactory::Panel(*content, "Picture " + id, kTileSize, skin.palette.surface, 36);
        tile.GetGameObject().AddComponent<Image>().SetColor(Color::Clear());  // the tap area
        Button& button = tile.GetGameObject().AddComponent<Button>();
        Ref<LoadingImageController> l = loading;
        button.onClick.AddListener([l, id] {
            if (!l || l->IsRunning()) return;
            Select(id, kListDifficulty);
            l->LoadButton();
        });
        RectTransform& frame = UiFactory::Panel(tile, "PreviewFrame", {kPreviewSide, kPreviewSide}, skin.palette.track, 24, false);
        frame.SetAnchors({0.5f, 1}, {0.5f, 1});
        frame.SetPivot({0.5f, 1});
        frame.SetAnchoredPosition({0, -kTilePadding});
        GameObject& imageObject = tile.GetGameObject().GetScene().CreateUIObject("Preview", &frame);
        auto& imageRect = static_cast<RectTransform&>(imageObject.GetTransform());
        imageRect.Stretch(8, 8, 8, 8);
        Image& image = imageObject.AddComponent<Image>();
        image.SetRaycastTarget(false);
        imageObject.SetActive(false);
        Text& label = UiFactory::Label(tile, "Title", Pretty(title), TextStyle::Body, skin.palette.textPrimary,
                                       TextAnchor::MiddleCenter, true);
        if (label.PreferredWidth() > kPreviewSide) label.SetFontSize(UiFactory::FontSize(TextStyle::Small));
        auto& labelRect = static_cast<RectTransform&>(label.GetTransform());
        labelRect.SetAnchors({0, 0}, {1, 0});
        labelRect.SetPivot({0.5f, 0});
        labelRect.SetSizeDelta({-2 * kTilePadding, 70});
        labelRect.SetAnchoredPosition({0, 18});
        label.SetRaycastTarget(false);
        return image;
    }

    // "mountain_alpine_day.jpg" reads as "Mountain alpine day".
    static std::string Pretty(std::string title) {
        if (const size_t dot = title.rfind('.'); dot != std::string::npos && dot > 0) title.resize(dot);
        for (char& c : title)
            if (c == '_' || c == '-') c = ' ';
        if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
        return title;
    }

    // Previews come from memory, the disk cache or the host; a few frames apart is soon enough.
    void Update() override {
        if (_pending.empty() || ++_framesSincePoll < kPreviewPollFrames) return;
        _framesSincePoll = 0;
        TexturesController* textures = TexturesController::Instance();
        if (textures == nullptr) return;
        std::erase_if(_pending, [textures](PendingPreview& p) {
            if (!p.image) return true;
            TexturePtr t = textures->TryLoadTexture(p.id, false);
            if (!t) {
                textures->AddToQueue(p.id, false);
                return false;
            }
            p.image->SetTexture(std::move(t));
            p.image->GetGameObject().SetActive(true);
            return true;
        });
    }

    std::vector<PendingPreview> _pending;
    int _framesSincePoll = 0;
};

}  // namespace

void BuildMainScene(Scene& scene) {
    if (EventDispatchController::Instance() == nullptr) {
        scene.CreateGameObject("EventDispatchController").AddComponent<EventDispatchController>();
    }
    // The menu's canvas sits in front of this camera, so taps and scripts find its buttons on screen.
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject.AddComponent<Camera>().SetBackgroundColor(UiSkin::Get().palette.background);
    GameObject& generatorObject = scene.CreateGameObject("PuzzleGenerator");
    generatorObject.SetTag(RuntimeGeneration::GeneratorTag);
    auto& generator = generatorObject.AddComponent<PuzzleGenerator_Runtime>();
    generator.subElementsArray = GameScenes::KnobTemplates();
    if (!generator.subElementsArray.empty()) generator.subElement = generator.subElementsArray[0];

    Transform& root = UiFactory::ScreenCanvas(scene, "MainCanvas", 100).GetTransform();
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
    auto& layout = content.GetGameObject().AddComponent<GridLayoutGroup>();
    layout.SetPadding({48, 48, 24, 48});
    layout.SetCellSize(kTileSize);
    layout.SetSpacing({48, 48});
    layout.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
    auto& fitter = content.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

    GameObject& flow = scene.CreateGameObject("MainSceneFlow");
    auto& loading = flow.AddComponent<LoadingImageController>();
    auto& list = flow.AddComponent<MainSceneList>();
    list.loading = &loading;
    list.content = &content;
}

}  // namespace jigsaw
