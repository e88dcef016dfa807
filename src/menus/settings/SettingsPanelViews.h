// Builds the settings panel: a card with the music and sound switches, the language choice (English /
// Deutsch), the privacy-policy and terms buttons and a close button, over a dimmer. Names for scripts:
// SettingsPanel, SettingsMusicToggle, SettingsSoundToggle, SettingsLanguageEnglish,
// SettingsLanguageGerman, SettingsPrivacyPolicyButton, SettingsTermsButton, SettingsCreditsButton (opens
// the photo credits page, CreditsPanel), SettingsCloseButton.
#pragma once

namespace jigsaw {

class SettingsManager;
class Transform;

struct SettingsPanelViews {
    // The panel stretched over parent, hidden.
    static SettingsManager& Build(Transform& parent);
};

}  // namespace jigsaw
