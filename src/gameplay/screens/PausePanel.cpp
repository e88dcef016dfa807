/*
 * Runs the pause menu, which opens and closes by switching its object. Enabling binds the buttons,
 * loads the switches and the play time and requests an icon alignment, which Update carries out a
 * frame later; disabling takes the listeners off again. The buttons act through the callbacks in
 * _host, and neither Resume nor Exit hides the panel itself. Setup has to come before the first
 * enabling.
 */
#include "gameplay/screens/PausePanel.h"

#include <algorithm>
#include <limits>

#include "content/store/UserDataStorage.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "services/audio/MusicController.h"

namespace jigsaw {

void PausePanel::Setup(const PausePanelControls& c) {
    _playTimeText = c.playTimeText;
    _closeButton = c.closeButton;
    _continueButton = c.continueButton;
    _exitButton = c.exitButton;
    _exitBackgroundButton = c.exitBackgroundButton;
    _restartButton = c.restartButton;
    _soundToggle = c.soundToggle;
    _musicToggle = c.musicToggle;
    _horizontalLayouts.assign(c.horizontalLayouts.begin(), c.horizontalLayouts.end());
    _iconImages.assign(c.iconImages.begin(), c.iconImages.end());
    // Read once, here: a later change of IsTutorial does not bring the button back or hide it.
    if (UserDataStorage::IsTutorial && _restartButton) _restartButton->GetGameObject().SetActive(false);
}

void PausePanel::Show() { GetGameObject().SetActive(true); }

void PausePanel::Hide() { GetGameObject().SetActive(false); }

// Also false when the panel is on but a parent is off.
bool PausePanel::IsShown() const { return GetGameObject().IsActiveInHierarchy(); }

void PausePanel::OnEnable() {
    _bindings.Add(_closeButton, *this, &PausePanel::Resume);
    _bindings.Add(_continueButton, *this, &PausePanel::Resume);
    _bindings.Add(_exitBackgroundButton, *this, &PausePanel::Resume);
    _bindings.Add(_exitButton, *this, &PausePanel::Exit);
    _bindings.Add(_restartButton, *this, [this] {
        if (_host.restart) _host.restart();
    });
    Ref<PausePanel> self(this);
    if (_soundToggle) {
        // Loading the stored setting is not a change by the player, so it must not notify
        // listeners.
        _soundToggle->SetIsOnWithoutNotify(MusicController::IsSoundEnabled());
        _soundListener = _soundToggle->onValueChanged.AddListener([self](bool on) {
            if (self && self->_host.setSoundActive) self->_host.setSoundActive(on);
        });
    }
    if (_musicToggle) {
        _musicToggle->SetIsOnWithoutNotify(MusicController::IsMusicEnabled());
        _musicListener = _musicToggle->onValueChanged.AddListener([self](bool on) {
            if (self && self->_host.setMusicActive) self->_host.setMusicActive(on);
        });
    }
    RefreshPlayTime();
    _alignPending = true;
    // If the panel is shown in frame 120, Update does nothing in 120 and aligns in 121.
    _shownFrame = Time::FrameCount();
}

void PausePanel::Update() {
    // One frame after showing, once the panel's layout has had its pass.
    if (!_alignPending || Time::FrameCount() <= _shownFrame) return;
    // Cleared first, so the alignment runs once per showing.
    _alignPending = false;
    AlignIcons();
}

void PausePanel::OnDisable() {
    _bindings.Clear();
    if (_soundToggle) _soundToggle->onValueChanged.RemoveListener(_soundListener);
    if (_musicToggle) _musicToggle->onValueChanged.RemoveListener(_musicListener);
    _soundListener = _musicListener = 0;
    // Drops a request still open when the panel is hidden before its next frame.
    _alignPending = false;
}

void PausePanel::Resume() {
    // Resuming uses the host's pause callback; there is no separate one for it.
    if (_host.pause) {
        _host.pause();
    } else {
        Log::Warning("PausePanel: no game controller to resume");
    }
}

void PausePanel::Exit() {
    // The save must come before the menu is loaded, while the game is still there to be saved.
    if (_host.save) _host.save();
    if (_host.loadLevelByName) {
        _host.loadLevelByName(MENU_SCENE);
    } else {
        Log::Warning("PausePanel: no game controller to leave to {}", MENU_SCENE);
    }
}

void PausePanel::RefreshPlayTime() {
    if (!_playTimeText) return;
    const bool shown = UserDataStorage::IsPuzzleTimerEnabled();
    _playTimeText->GetGameObject().SetActive(shown);
    // Read once per enabling, so the text stands still while the panel is open.
    if (shown) _playTimeText->SetText(_host.getTimer ? _host.getTimer() : std::string("00:00:00"));
}

void PausePanel::AlignIcons() {
    // The rows' layouts place the icons once; then every icon goes to the rightmost of them so the
    // column lines up whatever the labels' widths.
    for (const auto& layout : _horizontalLayouts) {
        if (!layout) continue;
        // The rows are built with their layouts off, so they are switched on for this rebuild.
        layout->SetEnabled(true);
        if (auto* rt = dynamic_cast<RectTransform*>(&layout->GetTransform()))
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    }
    // The canvas's world origin is the screen centre, so the icons on the left half have negative x;
    // the search starts below every icon rather than at 0, which would pull them all to the middle.
    float x = std::numeric_limits<float>::lowest();
    bool any = false;
    for (const auto& icon : _iconImages) {
        if (!icon) continue;
        // Positions are in world space, so icons in different rows can be compared: -310 and -296
        // give -296.
        x = std::max(x, icon->Position().x);
        any = true;
    }
    for (const auto& layout : _horizontalLayouts) {
        // Off before the icons move, or a later layout pass could put them back.
        if (layout) layout->SetEnabled(false);
    }
    // Without a living icon, x still holds the lowest float and must not be used.
    if (!any) return;
    for (const auto& icon : _iconImages) {
        if (!icon) continue;
        const Vector3 p = icon->Position();
        // Only x is shared; each icon keeps the height of its own row.
        icon->SetPosition({x, p.y, p.z});
    }
}

}  // namespace jigsaw
