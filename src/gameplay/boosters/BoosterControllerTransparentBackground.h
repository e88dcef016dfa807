// The transparent background: a copy of the finished picture laid over the board flashes in and out
// twice and then stays faintly visible for the rest of the scene, which is also why it works once a
// scene. While it is selected the table under the board takes the booster's tint.
#pragma once

#include <string_view>

#include "gameplay/boosters/BoosterControllerItem.h"
#include "platform/core/Color.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace jigsaw {

class BoosterControllerTransparentBackground : public BoosterControllerItem {
public:
    static constexpr std::string_view BACKGROUND_OBJECT_NAME = "BoosterTransparentBackground";
    static constexpr int BackgroundSortingOrder = 1010;

    float backgroundTransparent = 0.2f;
    Color boosterColor = Color::FromHex(0x8FD3FF);
    int loopCount = 2;
    float durationFade = 0.5f;

    void Selected() override;
    void Unselected() override;
    bool ValidationForApply() override;
    void ApplyBooster() override;
    bool UseMessageScreen() const override { return false; }
    std::string_view MessageText() const override { return {}; }
    BoosterId Id() const override { return BoosterId::TransparentBackground; }
    bool AlreadyImplemented() const override { return true; }

    // The copy of the picture, once applied.
    SpriteRenderer* Copy() const { return _boosterBackgroundRenderer.Get(); }

private:
    void TintTable(Color to);
    void Animate();
    Tween Fade(float to, float seconds);
    void SetAlpha(float alpha);

    Ref<GameObject> _boosterBackground;
    Ref<SpriteRenderer> _boosterBackgroundRenderer;
    Tween _animation;
    Tween _tableTint;
};

}  // namespace jigsaw
