/*
 * Tests the settings panel in a headless scene with real music and effects channels. Taps go in as
 * mouse input, and their effects are read from the toggles, the players, the preference store, the
 * recorded analytics events and the recorded web addresses. Two small string tables, English and
 * German, let a language switch be followed into the labels and on to the next launch. SetUp
 * installs recorders in global services, and TearDown must take them out again because they write
 * to members of the fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bindings/GameServices.h"
#include "content/store/UserDataStorage.h"
#include "menus/settings/SettingsManager.h"
#include "menus/settings/SettingsPanelViews.h"
#include "platform/audio/EffectsChannel.h"
#include "platform/audio/MusicChannel.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/WebPage.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Toggle.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/audio/MusicController.h"
#include "support/HeadlessEngine.h"
#include "support/PumpUntil.h"
#include "support/ScopedMainStore.h"
#include "support/TempFolder.h"
#include "support/ui/FindUnder.h"

namespace jigsaw {
namespace {

// Writes into a list owned by the fixture, so it must be removed from the manager before that list
// is gone.
class RecordingAnalytics : public Analytics {
public:
    explicit RecordingAnalytics(std::vector<std::string>& events) : _events(events) {}
    void Action(const AnalyticsEvent&) override {}
    void Track(const AnalyticsEvent& e) override {
        // Other kinds of tracked events are dropped, so the lists compared in the tests hold only
        // these ids.
        if (e.type == AnalyticsEvent::Type::EVENT) _events.push_back(e.id);
    }

private:
    std::vector<std::string>& _events;
};

class SettingsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An audio driver already set in the environment is kept, as the last argument is 0.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(engine.IsReady());
        // Set before the panel exists, so its first opening finds music off and reports it that
        // way.
        UserDataStorage::SetStartEnableMusicInMenu(false);
        AnalyticsManager::Instance().SetAnalytics(std::make_unique<RecordingAnalytics>(events));
        WebPage::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Localization::Reset();
        Localization::SetStringsFolder(strings.Path().string());
        // Both tables hold the same two keys with different texts, so a label shows which table is
        // loaded.
        test::TempFolder::WriteFile(strings / "en.json",
                                    R"({"StringTable": {"settings_title": "Settings", "settings_music": "Music"}})");
        test::TempFolder::WriteFile(strings / "de.json",
                                    R"({"StringTable": {"settings_title": "Einstellungen", "settings_music": "Musik"}})");
        // What the localisation manager does: the table follows the language.
        reload = Localization::SubscribeLanguageChanged([](const std::string&) {
            // The result is ignored; a test that needs the new table waits for the revision to
            // rise.
            Localization::LoadTableAsync(LocalizedText::kGeneralTable, [](const TableLoadResult&) {});
        });
        LoadTable();
        engine.Load("MainScene", [this](Scene& scene) { Build(scene); });
    }
    // The scene goes first, so no label or panel is left to react while the services are cleared.
    // Setting null analytics drops the recorder before its event list is destroyed.
    void TearDown() override {
        SceneManager::Get().Reset();
        Localization::UnsubscribeLanguageChanged(reload);
        Localization::Reset();
        WebPage::SetOpener({});
        AnalyticsManager::Instance().SetAnalytics(nullptr);
    }

    void Build(Scene& scene) {
        // A controller with both players, as the menu has with its clips loaded.
        auto& music = scene.CreateGameObject("MusicController").AddComponent<MusicController>();
        music.musicPlayer = std::make_unique<MusicChannel>();
        music.soundPlayer = std::make_unique<EffectsChannel>();
        canvas = &UiFactory::ScreenCanvas(scene, "MainCanvas", 100).GetTransform();
        // Sits on the canvas outside the panel and gets its text only through the binding, so it
        // shows whether a language change reaches the rest of the menu.
        Text& label = UiFactory::Label(*canvas, "OpenLabel", "", TextStyle::Body, Color::White());
        LocalizedText::Bind(label, "settings_music");
        openLabel = &label;
        panel = &SettingsPanelViews::Build(*canvas);
    }

    // Waits for the load to end, since the callback writes to a local variable.
    void LoadTable() {
        std::optional<TableLoadResult> result;
        Localization::LoadTableAsync(LocalizedText::kGeneralTable, [&](const TableLoadResult& r) { result = r; });
        ASSERT_TRUE(test::PumpUntil([&] { return result.has_value(); }));
        ASSERT_TRUE(result->ok) << result->error;
    }
    GameObject& Find(const std::string& name) const {
        GameObject* go = test::FindUnder(*canvas, name);
        EXPECT_NE(go, nullptr) << name;
        return *go;
    }
    std::string TextOf(const std::string& name) const { return Find(name).GetComponent<Text>()->GetText(); }
    bool IsOn(const std::string& name) const { return Find(name).GetComponent<Toggle>()->IsOn(); }
    // The button goes down in one frame and up in the next, as a real tap would; both events use
    // the centre taken before the press.
    void Tap(const std::string& name) {
        const Vector2 p = RectTransformUtility::ScreenCenter(static_cast<RectTransform&>(Find(name).GetTransform()));
        engine.Step(1, [p] { Input::InjectMouseButton(0, true, p); });
        engine.Step(1, [p] { Input::InjectMouseButton(0, false, p); });
    }
    void Open() {
        panel->Show();
        engine.Step(40);  // the show animation
    }
    // Hands over the events and leaves the list empty, so each check sees only what happened since
    // the last call.
    std::vector<std::string> NewEvents() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }
    MusicController& Music() const { return *MusicController::Instance(); }

    test::ScopedMainStore store;
    test::TempFolder strings;
    testing::HeadlessEngine engine;
    // Both lists are destroyed before the engine, being declared after it, so TearDown has to
    // detach whatever writes to them.
    std::vector<std::string> events;
    std::vector<std::string> opened;
    // The handle needed to end the language subscription.
    int reload = 0;
    Transform* canvas = nullptr;
    Text* openLabel = nullptr;
    SettingsManager* panel = nullptr;
};

TEST_F(SettingsManagerTest, SwitchesStoreTheirValuesAndReportEachChange) {
    Open();
    // Opening applies the stored switches (a new player: music off, sounds on) and reports them.
    EXPECT_EQ(NewEvents(), (std::vector<std::string>{"btn_settings_music_off", "btn_settings_sound_on"}));
    EXPECT_FALSE(IsOn("SettingsMusicToggle"));
    EXPECT_TRUE(IsOn("SettingsSoundToggle"));

    Tap("SettingsMusicToggle");
    Tap("SettingsSoundToggle");
    // One event for each tap, in tap order, with the new state in its name.
    EXPECT_EQ(NewEvents(), (std::vector<std::string>{"btn_settings_music_on", "btn_settings_sound_off"}));
    EXPECT_TRUE(IsOn("SettingsMusicToggle"));
    EXPECT_FALSE(IsOn("SettingsSoundToggle"));
    // The players themselves must follow, not just the look of the switches.
    EXPECT_TRUE(Music().musicPlayer->IsEnabled());
    EXPECT_FALSE(Music().soundPlayer->IsEnabled());
    // Reads the values from the reopened store; the fallback -1 tells a missing entry from a
    // stored 0.
    store.Reopen();
    EXPECT_EQ(store.Store().GetInt("MusicPlayer", -1), 1);
    EXPECT_EQ(store.Store().GetInt("SoundPlayer", -1), 0);

    // Hidden, the switches no longer act; shown again they show what is stored.
    panel->ClosePanel();
    engine.Step(40);
    EXPECT_FALSE(panel->GetGameObject().IsActiveSelf());
    // Changes the stored value behind the hidden panel, whose toggle was last on. Showing off
    // after the next opening proves that the panel reads the store again.
    store.Store().SetInt("MusicPlayer", 0);
    Find("SettingsMusicToggle").GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_TRUE(NewEvents().empty());
    Open();
    EXPECT_FALSE(IsOn("SettingsMusicToggle"));
    EXPECT_TRUE(NewEvents().empty()) << "the opening report is sent once, when the panel is first made";
}

TEST_F(SettingsManagerTest, PolicyButtonsOpenThePolicyPageAndBackReportsAndCloses) {
    // Set before opening; both the privacy and the terms button lead to this one address.
    panel->privacyPolicyUrl = "https://example.org/policy";
    Open();
    // Throws away the report sent on opening, so the next check sees just the two taps.
    NewEvents();
    Tap("SettingsPrivacyPolicyButton");
    Tap("SettingsTermsButton");
    EXPECT_EQ(NewEvents(), (std::vector<std::string>{"btn_settings_privacy_policy", "btn_settings_terms"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/policy", "https://example.org/policy"}));

    Tap("SettingsCloseButton");
    // The event is sent with the tap itself, while hiding takes the frames stepped next.
    EXPECT_EQ(NewEvents(), (std::vector<std::string>{"btn_settings_close"}));
    engine.Step(40);
    EXPECT_FALSE(panel->IsShown());
}

TEST_F(SettingsManagerTest, LanguageSwitchAppliesAtOnceIsStoredAndStartsTheNextLaunch) {
    // Fixes the starting language, so the test doesn't depend on the machine's own.
    Localization::SetLanguage("en");
    LoadTable();
    Open();
    EXPECT_EQ(TextOf("SettingsTitle"), "Settings");
    EXPECT_TRUE(IsOn("SettingsLanguageEnglish"));
    EXPECT_FALSE(IsOn("SettingsLanguageGerman"));

    // Taken before the tap, so a higher number means a table arrived because of it. The language
    // code changes at once, but the texts must wait for that table.
    const int revision = Localization::Revision();
    Tap("SettingsLanguageGerman");
    EXPECT_EQ(Localization::CurrentLanguage(), "de");
    ASSERT_TRUE(test::PumpUntil([revision] { return Localization::Revision() > revision; }));
    engine.Step(2);
    EXPECT_EQ(TextOf("SettingsTitle"), "Einstellungen");
    EXPECT_EQ(openLabel->GetText(), "Musik") << "a label open under the panel follows too";
    // The two language toggles exclude each other, so choosing one has to clear the other.
    EXPECT_TRUE(IsOn("SettingsLanguageGerman"));
    EXPECT_FALSE(IsOn("SettingsLanguageEnglish"));
    store.Reopen();
    EXPECT_EQ(store.Store().GetString("AppLanguage", ""), "de");

    // The next launch: --lang wins for its run, else the stored choice, else the device's language.
    struct Case {
        const char* name;
        const char* commandLine;
        // False means the store is wiped first, as for a player who never chose a language.
        bool stored;
        const char* expected;
    };
    // The text is copied into saved because a later setenv may invalidate the pointer from getenv.
    const char* previous = std::getenv("LC_ALL");
    const std::string saved = previous != nullptr ? previous : "";
    // French is neither of the languages used so far, so the device row can't pass by accident.
    // "fr_FR.UTF-8" is expected back as "fr-FR": encoding dropped, underscore turned into a
    // hyphen.
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    // The device row must stay last, because it deletes the stored "de" that the first two rows
    // need.
    for (const Case& c : {Case{"stored", "", true, "de"}, Case{"--lang", "en", true, "en"},
                          Case{"device", "", false, "fr-FR"}}) {
        SCOPED_TRACE(c.name);
        if (!c.stored) store.Store().DeleteAll();
        // Forgets the language of the row before, so each row begins like a new launch.
        Localization::Reset();
        GameServices::ApplyStartLanguage(c.commandLine);
        EXPECT_EQ(Localization::CurrentLanguage(), c.expected);
        if (c.stored) {
            EXPECT_EQ(store.Store().GetString("AppLanguage", ""), "de") << "--lang is for one run, not stored";
        }
    }
    // The environment belongs to the whole process, so a variable that was unset before is removed
    // again, not left empty.
    if (previous != nullptr) setenv("LC_ALL", saved.c_str(), 1);
    else unsetenv("LC_ALL");
}

}  // namespace
}  // namespace jigsaw
