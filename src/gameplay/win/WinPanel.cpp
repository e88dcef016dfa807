/*
 * Refreshes the win screen's play time and stacks the information block under the picture. Setup
 * stores the controls and finds a timer if none was given; OnEnable fills in the texts and marks
 * the layout as pending, and Update carries it out once in a later frame.
 */
#include "gameplay/win/WinPanel.h"

#include "content/store/UserDataStorage.h"
#include "gameplay/hints/TimerController.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {

namespace {
// Depth-first search through a transform and its children; the first timer found wins, null when
// there is none.
TimerController* FindTimer(Transform& t) {
    if (auto* timer = t.GetGameObject().GetComponent<TimerController>()) return timer;
    for (int i = 0; i < t.ChildCount(); ++i) {
        if (TimerController* timer = FindTimer(t.GetChild(i))) return timer;
    }
    return nullptr;
}
}  // namespace

void WinPanel::Setup(const WinPanelControls& c) {
    _picture = c.picture;
    _pictureParent = c.pictureParent;
    _playTimeText = c.playTimeText;
    _playTimeParent = c.playTimeParent;
    _rewardParent = c.rewardParent;
    _infoPanel = c.infoPanel;
    _timer = c.timer;
    if (!_timer) {
        for (Transform* root : GetGameObject().GetScene().Roots()) {
            if (TimerController* timer = FindTimer(*root)) {
                _timer = timer;
                break;
            }
        }
    }
}

void WinPanel::OnEnable() {
    const bool timed = UserDataStorage::IsPuzzleTimerEnabled();
    if (_playTimeParent) _playTimeParent->SetActive(timed);
    if (_rewardParent) {
        const Vector2 at = _rewardParent->AnchoredPosition();
        // Only x changes: 200 beside the play time, 0 to stand centred alone.
        _rewardParent->SetAnchoredPosition({timed ? RewardBesideTime : 0.0f, at.y});
    }
    if (_playTimeText) _playTimeText->SetText(_timer ? _timer->GetTimer() : TimerController::FormatTimer(0.0f));
    _layoutPending = true;
    _shownFrame = Time::FrameCount();
}

void WinPanel::Update() {
    // An Update in the same frame as OnEnable is skipped, since the picture's size may not be
    // final yet.
    if (!_layoutPending || Time::FrameCount() == _shownFrame) return;
    _layoutPending = false;
    FixLayout();
}

// Both edges are computed from the frame's top, so repeating this gives the same result. With the
// top at -220 and a picture 700 high, the frame ends at -920 and the information block starts 40
// lower, at -960.
void WinPanel::FixLayout() {
    if (!_picture) return;
    const float height = _picture->SizeDelta().y;
    if (_pictureParent) {
        Vector2 bottom = _pictureParent->OffsetMin();
        bottom.y = _pictureParent->OffsetMax().y - height;
        _pictureParent->SetOffsetMin(bottom);
    }
    if (_infoPanel && _pictureParent) {
        Vector2 top = _infoPanel->OffsetMax();
        top.y = _pictureParent->OffsetMax().y - height - INFO_GAP;
        _infoPanel->SetOffsetMax(top);
    }
}

}  // namespace jigsaw
