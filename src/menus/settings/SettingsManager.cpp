/*
 * Connects the settings page's toggles and buttons to the music, sound, language and web page
 * services. Setup stores the controls, Awake applies the stored sound switches once, and each
 * OnEnable shows the current state and starts listening until OnDisable. Toggles are set without
 * notifying wherever the code itself moves them, so a correction on screen does not come back as a
 * user's change. The credits page opens on top and is closed first.
 */
#include "menus/settings/SettingsManager.h"

#include "content/store/LanguagePreference.h"
#include "core/PopupAnimation.h"
#include "menus/settings/CreditsPanel.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/services/WebPage.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "services/analytics/MonitoringActions.h"
#include "services/audio/MusicController.h"

namespace jigsaw {

namespace {

// "de-DE" and "de" both choose Deutsch.
bool IsGerman(std::string_view language) { return language.substr(0, language.find('-')) == SettingsManager::German; }

// Returns the listener's id, or 0 for a missing toggle; StopListening reads 0 as nothing to
// remove.
template <class Handler>
int Listen(const Ref<Toggle>& toggle, Handler handler) {
    return toggle ? toggle->onValueChanged.AddListener(std::move(handler)) : 0;
}

// Resets the id, so stopping twice does not remove a listener twice.
void StopListening(const Ref<Toggle>& toggle, int& id) {
    if (toggle && id != 0) toggle->onValueChanged.RemoveListener(id);
    id = 0;
}

}  // namespace

// Has to run before the page is first enabled, because Awake and OnEnable work on these controls.
void SettingsManager::Setup(const SettingsControls& c) {
    backBtn = c.backBtn;
    privacyPolicyBtn = c.privacyPolicyBtn;
    creditsBtn = c.creditsBtn;
    _credits = c.credits;
    termsBtn = c.termsBtn;
    musicToggle = c.musicToggle;
    soundToggle = c.soundToggle;
    englishToggle = c.englishToggle;
    germanToggle = c.germanToggle;
    _popupAnimation = c.popupAnimation;
}

// The panel is made hidden; this runs the first time it opens in the scene.
void SettingsManager::Awake() {
    _musicController = MusicController::Instance();
    // Passes the stored switch through the same setter as a tap, which also reports the analytics
    // event.
    SetMusicActive(MusicController::IsMusicEnabled());
    SetSoundActive(MusicController::IsSoundEnabled());
}

void SettingsManager::Show() {
    if (_popupAnimation) _popupAnimation->Show();
    else GetGameObject().SetActive(true);
}

void SettingsManager::ClosePanel() {
    // The back key steps down one page: the credits page over the settings closes first.
    if (_credits && _credits->IsShown()) {
        _credits->ClosePanel();
        return;
    }
    if (_popupAnimation) _popupAnimation->Hide();
    else GetGameObject().SetActive(false);
}

bool SettingsManager::IsShown() const {
    return _popupAnimation ? _popupAnimation->IsShown() : GetGameObject().IsActiveInHierarchy();
}

void SettingsManager::OnEnable() {
    // Another scene may have changed the switches since the panel was last open.
    if (musicToggle) musicToggle->SetIsOnWithoutNotify(MusicController::IsMusicEnabled());
    if (soundToggle) soundToggle->SetIsOnWithoutNotify(MusicController::IsSoundEnabled());
    // Shown before the listeners are added, so opening the page cannot store a language.
    ShowCurrentLanguage();
    const Ref<SettingsManager> self(this);
    _musicListener = Listen(musicToggle, [self](bool on) {
        if (self) self->SetMusicActive(on);
    });
    _soundListener = Listen(soundToggle, [self](bool on) {
        if (self) self->SetSoundActive(on);
    });
    // Choosing one language switches the other toggle off. Reacting to on alone keeps that second
    // change from storing anything.
    _englishListener = Listen(englishToggle, [self](bool on) {
        if (self && on) self->SetLanguage(English);
    });
    _germanListener = Listen(germanToggle, [self](bool on) {
        if (self && on) self->SetLanguage(German);
    });
    _bindings.Add(backBtn, *this, &SettingsManager::BackBtnHandler);
    _bindings.Add(privacyPolicyBtn, *this, &SettingsManager::PrivacyPolicyBtnHandler);
    _bindings.Add(termsBtn, *this, &SettingsManager::TermsHandler);
    _bindings.Add(creditsBtn, *this, &SettingsManager::CreditsBtnHandler);
}

void SettingsManager::OnDisable() {
    StopListening(musicToggle, _musicListener);
    StopListening(soundToggle, _soundListener);
    StopListening(englishToggle, _englishListener);
    StopListening(germanToggle, _germanListener);
    _bindings.Clear();
}

// The controller is looked up again if Awake found none. Without one the switch is reported but
// not applied.
void SettingsManager::SetMusicActive(bool on) {
    MonitoringActions::EventSettingMusicOnOff(on);
    if (!_musicController) _musicController = MusicController::Instance();
    if (!_musicController) return;
    _musicController->SetMusicActive(on);
    // Notifying here would call the listener, and through it this method, again.
    if (musicToggle) musicToggle->SetIsOnWithoutNotify(on);
}

void SettingsManager::SetSoundActive(bool on) {
    MonitoringActions::EventSettingSoundOnOff(on);
    if (!_musicController) _musicController = MusicController::Instance();
    if (!_musicController) return;
    _musicController->SetSoundActive(on);
    if (soundToggle) soundToggle->SetIsOnWithoutNotify(on);
}

// The choice is stored for later, then applied; the toggles come last because they are set from
// Localization's current language.
void SettingsManager::SetLanguage(std::string_view language) {
    LanguagePreference::Store(language);
    Localization::SetLanguage(language);
    ShowCurrentLanguage();
}

// The page offers two languages, so anything other than German, such as "fr-FR", shows as English.
void SettingsManager::ShowCurrentLanguage() {
    const bool german = IsGerman(Localization::CurrentLanguage());
    if (englishToggle) englishToggle->SetIsOnWithoutNotify(!german);
    if (germanToggle) germanToggle->SetIsOnWithoutNotify(german);
}

void SettingsManager::BackBtnHandler() {
    MonitoringActions::EventSettingClose();
    ClosePanel();
}

void SettingsManager::PrivacyPolicyBtnHandler() {
    MonitoringActions::EventSettingPrivacyPolicy();
    OpenPrivacyPolicy();
}

// Opens the same page as the privacy button; the reported event is what differs.
void SettingsManager::TermsHandler() {
    MonitoringActions::EventSettingTerns();
    OpenPrivacyPolicy();
}

// The settings stay open underneath, which is why ClosePanel looks at the credits first.
void SettingsManager::CreditsBtnHandler() {
    if (_credits) _credits->Show();
    else Log::Warning("SettingsManager: no credits page to open");
}

void SettingsManager::OpenPrivacyPolicy() {
    if (!WebPage::Open(privacyPolicyUrl)) Log::Warning("SettingsManager: could not open {}", privacyPolicyUrl);
}

}  // namespace jigsaw
