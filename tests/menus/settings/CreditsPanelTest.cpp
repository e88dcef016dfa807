/*
 * Checks the credits page against the catalogue documents themselves. CreditedInHost parses the
 * JSON on its own and gives the expected pictures in order, while SetUp feeds the same four
 * documents to PuzzleModel, loads the English strings and builds the settings panel. The test then
 * opens the page by tapping, compares each entry, follows the links into a recording opener and
 * closes the two panels one after the other. The model, localisation and opener are global, so
 * TearDown puts them back.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/catalogue/CatalogueDescriptors.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/config/ConfigJson.h"
#include "menus/settings/CreditsPanel.h"
#include "menus/settings/SettingsManager.h"
#include "menus/settings/SettingsPanelViews.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/core/Canvas.h"
#include "platform/services/WebPage.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "support/HeadlessEngine.h"
#include "support/PumpUntil.h"
#include "support/ScopedMainStore.h"
#include "support/ui/FindUnder.h"

namespace jigsaw {
namespace {

const std::filesystem::path kContent = JIGSAW_CONTENT_DIR;

// A file that can't be opened gives an empty string, which json::parse rejects with an exception.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The credited pictures of the generated host, each once in catalogue order, read straight from
// its documents; with the author and licence each gives.
struct Credited {
    // Keeps the catalogue order, which the map below loses by sorting its keys.
    std::vector<std::string> ids;
    std::map<std::string, nlohmann::json> credits;
};

Credited CreditedInHost() {
    Credited out;
    // emplace succeeds only for an id not seen before, so a picture found in both the puzzles and
    // a category is listed once, at its first place and with its first credit. Pictures without a
    // credit are passed over.
    auto visit = [&](const nlohmann::json& textures) {
        for (const auto& t : textures)
            if (t.contains("credit") && out.credits.emplace(t["id"], t["credit"]).second) out.ids.push_back(t["id"]);
    };
    const auto host = kContent / "host";
    const auto puzzles = nlohmann::json::parse(Read(host / "PuzzlesConfig.json"));
    const auto firstPage = nlohmann::json::parse(Read(host / "PuzzlesConfigFirstPage.json"));
    const auto categories = nlohmann::json::parse(Read(host / "CategoriesConfig.json"));
    const auto collections = nlohmann::json::parse(Read(host / "ColectionsConfig.json"));
    // The order of these four visits decides the expected list order, which the test compares
    // exactly.
    visit(puzzles["textures"]);
    visit(firstPage["textures"]);
    for (const auto& g : categories["categories"]) visit(g["textures"]);
    for (const auto& g : collections["collections"]) visit(g["textures"]);
    return out;
}

class CreditsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps an audio driver that the environment has already chosen.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(engine.IsReady());
        // Records the address and reports success, so no browser opens during the test.
        WebPage::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        const auto host = kContent / "host";
        auto descriptors = std::make_shared<CatalogueDescriptors>();
        descriptors->SetData(ConfigJson::TryDeserialize<RemotePuzzleTexturesConfig>(Read(host / "PuzzlesConfig.json")),
                             ConfigJson::TryDeserialize<RemotePuzzleTexturesConfig>(Read(host / "PuzzlesConfigFirstPage.json")),
                             ConfigJson::TryDeserialize<RemoteCategoriesTexturesConfig>(Read(host / "CategoriesConfig.json")),
                             ConfigJson::TryDeserialize<RemoteCollectionsTexturesConfig>(Read(host / "ColectionsConfig.json")));
        PuzzleModel::GetInstance().SetDescriptors(descriptors);
        Localization::Reset();
        Localization::SetStringsFolder((kContent / "assets" / "strings").string());
        Localization::SetLanguage("en");
        // The callback writes to this local through a reference, so SetUp waits for the result
        // before going on.
        std::optional<TableLoadResult> result;
        Localization::LoadTableAsync(LocalizedText::kGeneralTable, [&](const TableLoadResult& r) { result = r; });
        ASSERT_TRUE(test::PumpUntil([&] { return result.has_value(); }));
        ASSERT_TRUE(result->ok) << result->error;
        // Comes last, so the panel is built with the catalogue and the strings in place. Both
        // pointers belong to the scene and are good only until it is reset.
        engine.Load("MainScene", [this](Scene& scene) {
            canvas = &UiFactory::ScreenCanvas(scene, "MainCanvas", 100).GetTransform();
            settings = &SettingsPanelViews::Build(*canvas);
        });
    }
    // The scene goes first, while the services its panels use are still set. The opener captures
    // this fixture and must not stay installed after it.
    void TearDown() override {
        SceneManager::Get().Reset();
        PuzzleModel::GetInstance().SetDescriptors(nullptr);
        Localization::Reset();
        WebPage::SetOpener({});
    }

    GameObject* Find(const std::string& name) const { return test::FindUnder(*canvas, name); }
    std::string TextUnder(GameObject& parent, const std::string& name) const {
        GameObject* go = test::FindUnder(parent.GetTransform(), name);
        return go != nullptr && go->GetComponent<Text>() != nullptr ? go->GetComponent<Text>()->GetText() : "<none>";
    }
    // Press and release go into separate frames, so the UI sees a button go down and then up at
    // the target's centre.
    void Tap(GameObject& target) {
        const Vector2 p = RectTransformUtility::ScreenCenter(static_cast<RectTransform&>(target.GetTransform()));
        engine.Step(1, [p] { Input::InjectMouseButton(0, true, p); });
        engine.Step(1, [p] { Input::InjectMouseButton(0, false, p); });
    }

    // Declared before the engine and therefore destroyed after it, so the store outlasts whatever
    // the engine still holds.
    test::ScopedMainStore store;
    testing::HeadlessEngine engine;
    std::vector<std::string> opened;
    Transform* canvas = nullptr;
    SettingsManager* settings = nullptr;
};

TEST_F(CreditsPanelTest, TheSettingsOpenAPageListingEveryCreditedPictureOfTheCatalogue) {
    // Worked out from the documents alone, so the page is not compared with the model it was
    // filled from.
    const Credited expected = CreditedInHost();
    settings->Show();
    engine.Step(40);
    ASSERT_NE(Find("SettingsCreditsButton"), nullptr);
    Tap(*Find("SettingsCreditsButton"));
    engine.Step(40);
    GameObject* page = Find("CreditsPanel");
    ASSERT_NE(page, nullptr);
    auto* credits = page->GetComponent<CreditsPanel>();
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(credits->IsShown());
    // Compares order as well as content, so a picture listed twice or out of place fails.
    EXPECT_EQ(credits->ListedPictures(), expected.ids);
    // The notice for an empty list is checked in both directions, before the test may be skipped.
    EXPECT_EQ(Find("CreditsEmpty")->IsActiveSelf(), expected.ids.empty());
    if (expected.ids.empty()) GTEST_SKIP() << "no photo package installed: nothing to credit";

    for (const std::string& id : expected.ids) {
        GameObject* entry = Find("CreditsEntry_" + id);
        ASSERT_NE(entry, nullptr) << id;
        const auto& credit = expected.credits.at(id);
        EXPECT_EQ(TextUnder(*entry, "Title"), credit["title"].get<std::string>()) << id;
        // Author and licence share one line, joined by a spaced middle dot.
        EXPECT_EQ(TextUnder(*entry, "Author"), credit["author"].get<std::string>() + " · " + credit["licence"].get<std::string>()) << id;
        EXPECT_EQ(TextUnder(*entry, "Changes"), "Cropped and cut into puzzle pieces") << id;
        GameObject* copyright = test::FindUnder(entry->GetTransform(), "Copyright");
        ASSERT_NE(copyright, nullptr);
        EXPECT_EQ(copyright->IsActiveSelf(), credit.contains("copyright")) << id;
        if (credit.contains("copyright")) {
            EXPECT_EQ(TextUnder(*entry, "Copyright"), "© " + credit["copyright"].get<std::string>()) << id;
        }
    }

    // The first entry's buttons open its licence and its source.
    GameObject& first = *Find("CreditsEntry_" + expected.ids.front());
    Tap(*test::FindUnder(first.GetTransform(), "CreditsLicenceButton"));
    Tap(*test::FindUnder(first.GetTransform(), "CreditsSourceButton"));
    const auto& credit = expected.credits.at(expected.ids.front());
    // The order matters here: the licence was tapped first, then the source.
    EXPECT_EQ(opened, (std::vector<std::string>{credit["licence_url"], credit["source_url"]}));

    // Closed, and opened again: the list is rebuilt, not doubled.
    Tap(*Find("CreditsCloseButton"));
    engine.Step(40);
    // Closing the page leaves the settings open beneath it.
    EXPECT_FALSE(credits->IsShown());
    EXPECT_TRUE(settings->IsShown());
    credits->Show();
    engine.Step(40);
    // A page that appended to its old entries would now list each picture twice.
    EXPECT_EQ(credits->ListedPictures(), expected.ids);
    // The back key closes the page first, then the settings.
    settings->ClosePanel();
    engine.Step(40);
    EXPECT_FALSE(credits->IsShown());
    EXPECT_TRUE(settings->IsShown());
    // With the credits already closed, the same call now reaches the settings themselves.
    settings->ClosePanel();
    engine.Step(40);
    EXPECT_FALSE(settings->IsShown());
}

}  // namespace
}  // namespace jigsaw
