// The win screen's layout and play time: each time it is shown the play time (when the puzzle timer
// is on) is read from the play timer, and a frame later, once the picture has its size, the
// information block is moved to sit just below the finished picture.
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RectTransform.h"

namespace jigsaw {

class GameObject;
class Text;
class TimerController;

struct WinPanelControls {
    RectTransform* picture = nullptr;        // the finished picture's rectangle
    RectTransform* pictureParent = nullptr;  // its frame, top-anchored in the card
    Text* playTimeText = nullptr;
    GameObject* playTimeParent = nullptr;
    RectTransform* rewardParent = nullptr;  // beside the play time, or alone in the middle
    RectTransform* infoPanel = nullptr;  // stretched over the card; its top edge follows the picture
    TimerController* timer = nullptr;    // found in the scene when not given
};

class WinPanel : public Component {
public:
    static constexpr float INFO_GAP = 40.0f;
    // The reward's line right of the middle when the play time stands left of it.
    static constexpr float RewardBesideTime = 200.0f;

    void Setup(const WinPanelControls& controls);
    bool IsLayoutPending() const { return _layoutPending; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void FixLayout();

    Ref<RectTransform> _picture;
    Ref<RectTransform> _pictureParent;
    Ref<Text> _playTimeText;
    Ref<GameObject> _playTimeParent;
    Ref<RectTransform> _rewardParent;
    Ref<RectTransform> _infoPanel;
    Ref<TimerController> _timer;
    bool _layoutPending = false;
    std::int64_t _shownFrame = 0;
};

}  // namespace jigsaw
