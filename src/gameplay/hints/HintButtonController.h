// The hint button of the game screen: the number of hints left (a badge to buy more at 0) and a pulse
// that draws the eye after 10 s without the player placing anything: 3 s of pulsing, then 10 s of rest.
// The game controller calls UpdateHints whenever the count changes and takes the button's taps (its
// ShowHint, through onHintRequested or the button itself). The button listens to the game's placed
// pieces (activity) and its win (no more pulsing) by itself.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tasks/TaskHandle.h"

namespace jigsaw {

class Button;
class GameObject;
class Text;

struct HintButtonControls {
    Button* hintButton = nullptr;
    Text* hintCounterUI = nullptr;
    GameObject* purchaseView = nullptr;      // badge shown when no hints are left
    GameObject* adsDisabledSprite = nullptr;  // shown when nothing can be had at all
};

class HintButtonController : public Component {
public:
    static constexpr float IDLE_SECONDS = 10.0f;
    static constexpr float SETTLE_SECONDS = 0.3f;

    std::function<void()> onHintRequested;

    void Setup(const HintButtonControls& controls);

    void UpdateHints(int n);
    bool IsActive() const { return isAdsAvailible || remainingHints > 0; }
    int ShownHints() const { return remainingHints; }

    void NotifyActivity();
    void NotifyPuzzleWin();

    bool IsPulsing() const { return _isPulsing; }
    float CurrentScale() const;

    bool isAdsAvailible = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { UpdateButtonState(); }
    void LateUpdate() override;

private:
    void UpdateButtonState();
    void OnPieceReturned() { NotifyActivity(); }
    void OnPuzzleWon(const std::string&) { NotifyPuzzleWin(); }
    void Pulse(float dt);
    void ApplyScale(float s);
    void StartSettle();
    Task<> Settle();

    Ref<Button> hintButton;
    Ref<Text> hintCounterUI;
    Ref<GameObject> _purchaseView;
    Ref<GameObject> adsDisabledSprite;

    int remainingHints = 0;
    float _waitTimer = 0.0f;
    float _animTimer = 3.0f;
    float _scaleChange = 0.15f;
    float _interval = 0.3f;
    float _currentScale = 1.0f;
    float _scaleTimer = 0.0f;
    float _targetScale = 1.15f;
    bool _isScalingUp = true;
    bool _isBlockHintAnimation = false;
    bool _isPuzzleWin = false;
    bool _isPulseEnabled = true;
    bool _isPulsing = false;
    TaskHandle _lerpScaleCoroutine;
    int _clickListener = 0;
};

}  // namespace jigsaw
