// The pause panel of the game scene: play time, resume (close, continue, tap outside), exit to the
// menu, restart, and the sound and music switches. The game controller shows and hides it and
// connects what its buttons do through PausePanelHost. Listeners live only while the panel is shown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/screens/ButtonBindings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class HorizontalLayoutGroup;
class Text;
class Toggle;
class Transform;

// What the panel's controls call; the game controller and its play timer fill it in.
struct PausePanelHost {
    std::function<void()> pause;  // toggles the pause, so it resumes here
    std::function<void()> save;
    std::function<void(std::string_view)> loadLevelByName;
    std::function<void()> restart;
    std::function<void(bool)> setSoundActive;
    std::function<void(bool)> setMusicActive;
    std::function<std::string()> getTimer;  // the play timer's "00:00:00" text
};

struct PausePanelControls {
    Text* playTimeText = nullptr;
    Button* closeButton = nullptr;
    Button* continueButton = nullptr;
    Button* exitButton = nullptr;
    Button* exitBackgroundButton = nullptr;
    Button* restartButton = nullptr;
    Toggle* soundToggle = nullptr;
    Toggle* musicToggle = nullptr;
    std::vector<HorizontalLayoutGroup*> horizontalLayouts;
    std::vector<Transform*> iconImages;
};

class PausePanel : public Component {
public:
    static constexpr std::string_view MENU_SCENE = "MainScene";

    // Creation: in a tutorial the restart button goes for good.
    void Setup(const PausePanelControls& controls);
    void Connect(PausePanelHost host) { _host = std::move(host); }

    void Show();
    void Hide();
    bool IsShown() const;

    Toggle* SoundToggle() const { return _soundToggle.Get(); }
    Toggle* MusicToggle() const { return _musicToggle.Get(); }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Resume();
    void Exit();
    void RefreshPlayTime();
    void AlignIcons();

    Ref<Text> _playTimeText;
    Ref<Button> _closeButton;
    Ref<Button> _continueButton;
    Ref<Button> _exitButton;
    Ref<Button> _exitBackgroundButton;
    Ref<Button> _restartButton;
    Ref<Toggle> _soundToggle;
    Ref<Toggle> _musicToggle;
    std::vector<Ref<HorizontalLayoutGroup>> _horizontalLayouts;
    std::vector<Ref<Transform>> _iconImages;

    PausePanelHost _host;
    ButtonBindings _bindings;
    int _soundListener = 0;
    int _musicListener = 0;
    bool _alignPending = false;
    std::int64_t _shownFrame = 0;
};

}  // namespace jigsaw
