/*
 * Builds a menu scene with its popups, fills the puzzle model with a generated catalogue and plays
 * input into it frame by frame. SetUp starts from an empty store and model; a test then calls
 * MakeCatalogue and builds its panel, and Tap, Drag and Frames move the scene on. Time is
 * simulated, so waiting means stepping frames. Analytics go to a static list that tests read back
 * through SentEvents and WasSent.
 */
#include "PuzzleListFixture.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "content/catalogue/CatalogueDescriptors.h"
#include "content/catalogue/TextureAvailabilityState.h"
#include "content/special/SpecialPieceController.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "core/EventDispatchController.h"
#include "economy/coins/ShopScreen.h"
#include "economy/coins/UnlockCollectionScreen.h"
#include "economy/coins/UnlockPuzzleScreen.h"
#include "menus/popup/PuzzleGameStateController.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/UiScreen.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "support/SceneFrame.h"
#include "platform/ui/skin/UiFactory.h"
#include "services/analytics/AnalyticsManager.h"

namespace jigsaw::test {

namespace {

// Lives outside the recorder, since the recorder itself is handed over to AnalyticsManager; SetUp
// empties the list for the next test.
std::vector<std::string>& Sent() {
    static std::vector<std::string> sent;
    return sent;
}

class RecordingAnalytics : public Analytics {
public:
    void Action(const AnalyticsEvent& e) override { Sent().push_back(e.id); }
    void Track(const AnalyticsEvent& e) override { Sent().push_back(e.id); }
};

// A small picture with a colour per index, so screenshots show distinct tiles.
TexturePtr MakePreview(int seed) {
    constexpr int side = 96;
    auto t = std::make_shared<Texture2D>(side, side);
    // The sky has five shades and the hill three, so the pair of colours repeats only after 15
    // seeds. Seed 7 gives 7 % 5 = 2 and 7 % 3 = 1, halfway in both ranges.
    const Color sky = Color::Lerp(Color::FromHex(0x8EC5FF), Color::FromHex(0xFFB38A), static_cast<float>(seed % 5) / 4.0f);
    const Color hill = Color::Lerp(Color::FromHex(0x4FAE7A), Color::FromHex(0x7B5CF5), static_cast<float>(seed % 3) / 2.0f);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float u = static_cast<float>(x) / side, v = static_cast<float>(y) / side;
            Color c = Color::Lerp(Color::White(), sky, v);
            // The hill's edge waves between 0.25 and 0.45 of the height, with the seed shifting
            // the wave.
            if (v < 0.35f + 0.1f * std::sin(u * 6.0f + static_cast<float>(seed))) c = hill;
            t->SetPixel(x, y, Color32::From(c));
        }
    }
    t->Apply();
    return t;
}

}  // namespace

void PuzzleListFixture::SetUp() {
    Time::Reset(std::make_shared<SimulatedClock>(1.0 / 60.0));
    Input::Reset();
    UiSystem::Shutdown();
    ScreenView v;
    v.size = {static_cast<float>(Width), static_cast<float>(Height)};
    UiScreen::Set(v);
    Sent().clear();
    store.Store().DeleteAll();
    AnalyticsManager::Instance().SetAnalytics(std::make_unique<RecordingAnalytics>());
    // These values are static and outlive a test, so they are put back by hand.
    UserDataStorage::BottomMenuItemActive = BottomMenuItem::Main;
    UserDataStorage::LastVisitedPuzzleIndex = 0;
    UserDataStorage::FreqCollectionsInMainList = 0;
    UserDataStorage::SetBottomMenuItemEnabled(true);
    SpecialPieceController::CurrentMessagePanelCount = 0;
    PuzzleModel& model = PuzzleModel::GetInstance();
    model.data.clear();
    model.firstPageData.clear();
    model.dataCategories.clear();
    model.dataCollections.clear();
    model.SetDescriptors(nullptr);

    Scene& scene = ActiveScene();
    if (EventDispatchController::Instance() == nullptr)
        scene.CreateGameObject("EventDispatchController").AddComponent<EventDispatchController>();
    Canvas& c = UiFactory::ScreenCanvas(scene, "MenuCanvas", 0);
    UiFactory::Backdrop(c.GetTransform());
    canvas = &c.GetTransform();
    Canvas& popups = UiFactory::ScreenCanvas(scene, "PopupCanvas", 10);
    PuzzleGameStateController::Build(popups.GetTransform());
    // The shop comes first because both unlock screens are given a pointer to it.
    ShopScreen& shop = ShopScreen::Build(popups.GetTransform());
    UnlockPuzzleScreen::Build(popups.GetTransform(), &shop);
    UnlockCollectionScreen::Build(popups.GetTransform(), &shop);
}

void PuzzleListFixture::TearDown() {
    // The scene's objects go while the model's data and the UI system are still there.
    ActiveScene().Clear();
    AnalyticsManager::Instance().SetAnalytics(nullptr);
    PuzzleModel& model = PuzzleModel::GetInstance();
    model.data.clear();
    model.firstPageData.clear();
    model.dataCategories.clear();
    model.dataCollections.clear();
    model.SetDescriptors(nullptr);
    UiSystem::Shutdown();
    UiScreen::Reset();
    Input::Reset();
}

std::string PuzzleListFixture::PictureId(int i) { return fmt::format("pic{:05}.jpg", i); }
std::string PuzzleListFixture::CollectionId(int i) { return fmt::format("collection{}", i); }

void PuzzleListFixture::MakeCatalogue(const CatalogueSpec& spec) {
    RemotePuzzleTexturesConfig puzzles;
    for (int i = 0; i < spec.pictures; ++i) {
        const bool locked = std::find(spec.lockedPictures.begin(), spec.lockedPictures.end(), i) != spec.lockedPictures.end();
        puzzles.Textures.push_back(
            {PictureId(i), locked ? static_cast<int>(TextureAvailabilityState::GameCurrency) : 0, false});
    }
    RemoteCollectionsTexturesConfig collections;
    for (int c = 0; c < spec.collections; ++c) {
        RemoteCollectionTextures collection{CollectionId(c), fmt::format("Collection {}", c + 1), 0, {}};
        // Collections take consecutive pictures and wrap round. With 8 pictures and 6 per
        // collection, the second one starts at 6 and holds 6, 7, 0, 1, 2, 3. The second limit on k
        // keeps a picture from appearing twice in one collection, and with no pictures the
        // remainder is never taken.
        for (int k = 0; k < spec.picturesPerCollection && k < spec.pictures; ++k)
            collection.Textures.push_back(puzzles.Textures[static_cast<std::size_t>((c * spec.picturesPerCollection + k) % spec.pictures)]);
        collections.Collections.push_back(std::move(collection));
    }
    RemoteCategoriesTexturesConfig categories;
    for (int c = 0; c < spec.categories; ++c)
        categories.Categories.push_back({fmt::format("category{}", c), fmt::format("Category {}", c + 1), 0, {}});
    auto descriptors = std::make_shared<CatalogueDescriptors>();
    descriptors->SetData(puzzles, std::nullopt, categories, collections);
    PuzzleModel& model = PuzzleModel::GetInstance();
    // The model builds its lists from the descriptors, so these have to be set before the three
    // updates.
    model.SetDescriptors(descriptors);
    model.UpdatePuzzlesData();
    model.UpdateCategoriesData();
    model.UpdateCollectionsData();
    int seed = 0;
    // The seed runs on across the three lists instead of starting again for each; a preview set by
    // the test is shared by all of them.
    for (const PuzzleModel::ModelList* list : {&model.data, &model.dataCategories, &model.dataCollections})
        for (const auto& m : *list) m->Texture = preview ? preview : MakePreview(seed++);
}

void PuzzleListFixture::StoreProgress(const std::string& id, int d, int percent) {
    // Two entries are needed: the picture's current difficulty, and the percentage under the save
    // key of that picture at that difficulty.
    store.Store().SetInt(id + std::string(Constants::ADD_CURRENT_DIFF), d);
    store.Store().SetInt(Constants::GetSaveKey(id, d) + std::string(Constants::ADD_PROGRESS), percent);
}

PuzzlesSelectionPanel& PuzzleListFixture::BuildPanel(MenuListType type) {
    PuzzlesSelectionPanel& panel = PuzzlesSelectionPanel::Build(*canvas, type, "Puzzles");
    Frames(3);
    return panel;
}

Scene& PuzzleListFixture::ActiveScene() { return SceneManager::Get().ActiveScene(); }

void PuzzleListFixture::Frame(const std::function<void()>& inject) {
    StepSceneFrame(inject);
}

void PuzzleListFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void PuzzleListFixture::Tap(const std::string& name) {
    GameObject* go = ActiveScene().Find(name);
    ASSERT_NE(go, nullptr) << name;
    const Vector2 p = RectTransformUtility::ScreenCenter(dynamic_cast<RectTransform&>(go->GetTransform()));
    // Press and release go into separate frames, so the UI sees the button held before it is let
    // go.
    Frame([p] { Input::InjectMouseButton(0, true, p); });
    Frame([p] { Input::InjectMouseButton(0, false, p); });
}

void PuzzleListFixture::Drag(Vector2 from, Vector2 to, int steps) {
    Frame([from] { Input::InjectMouseButton(0, true, from); });
    // Counting from 1 skips the start, where the press already is, and ends exactly on the target:
    // 4 steps move to 0.25, 0.5, 0.75 and 1 of the way.
    for (int i = 1; i <= steps; ++i) {
        const Vector2 p = Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
        Frame([p] { Input::InjectMouseMove(p); });
    }
    Frame([to] { Input::InjectMouseButton(0, false, to); });
}

SoftwareDrawContext& PuzzleListFixture::Screenshot(const std::string& fileName) {
    // The context is made on the first screenshot and reused, so the returned reference shows the
    // latest drawing, not a copy of an earlier one.
    if (!draw) draw = std::make_unique<SoftwareDrawContext>(Width, Height);
    draw->DrawRegistered();
    draw->SavePng(std::string(JIGSAW_BINARY_DIR) + "/" + fileName);
    return *draw;
}

const std::vector<std::string>& PuzzleListFixture::SentEvents() const { return Sent(); }

bool PuzzleListFixture::WasSent(std::string_view id) const {
    return std::find(Sent().begin(), Sent().end(), id) != Sent().end();
}

}  // namespace jigsaw::test
