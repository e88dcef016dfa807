// menus/settings/ owns the menu's settings panel: the music and sound switches (applied through the
// scene's music controller, each change reported to analytics), the language choice (applied at
// once and stored for the next launches), the privacy-policy and terms buttons that open the policy
// page in the browser, and the close button. The back key closes it through ClosePanel.
#pragma once

#include <string>
#include <string_view>

#include "gameplay/screens/ButtonBindings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class CreditsPanel;
class MusicController;
class PopupAnimation;
class Toggle;

struct SettingsControls {
    Button* backBtn = nullptr;
    Button* privacyPolicyBtn = nullptr;
    Button* termsBtn = nullptr;
    Button* creditsBtn = nullptr;
    CreditsPanel* credits = nullptr;  // the photo credits page the credits button opens
    Toggle* musicToggle = nullptr;
    Toggle* soundToggle = nullptr;
    Toggle* englishToggle = nullptr;
    Toggle* germanToggle = nullptr;
    PopupAnimation* popupAnimation = nullptr;
};

class SettingsManager : public Component {
public:
    // A placeholder on a reserved domain until the publisher's page is known; the scene may set another.
    static constexpr std::string_view DefaultPrivacyPolicyUrl = "https://www.example.com/privacy-policy";
    static constexpr std::string_view English = "en";
    static constexpr std::string_view German = "de";

    // Where both the privacy-policy and the terms buttons lead.
    std::string privacyPolicyUrl{DefaultPrivacyPolicyUrl};

    void Setup(const SettingsControls& controls);

    void Show();
    void ClosePanel();
    bool IsShown() const;

    void SetMusicActive(bool on);
    void SetSoundActive(bool on);
    // Applies the language at once (open labels follow) and stores it as the player's choice.
    void SetLanguage(std::string_view language);
    void BackBtnHandler();
    void PrivacyPolicyBtnHandler();
    void TermsHandler();
    void CreditsBtnHandler();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCurrentLanguage();
    void OpenPrivacyPolicy();

    Ref<Button> backBtn;
    Ref<Button> privacyPolicyBtn;
    Ref<Button> termsBtn;
    Ref<Button> creditsBtn;
    Ref<CreditsPanel> _credits;
    Ref<Toggle> musicToggle;
    Ref<Toggle> soundToggle;
    Ref<Toggle> englishToggle;
    Ref<Toggle> germanToggle;
    Ref<PopupAnimation> _popupAnimation;
    Ref<MusicController> _musicController;
    ButtonBindings _bindings;
    int _musicListener = 0;
    int _soundListener = 0;
    int _englishListener = 0;
    int _germanListener = 0;
};

}  // namespace jigsaw
