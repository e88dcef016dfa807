// A booster's marker on the board; its running tween ends whenever it is switched on or off.
#pragma once

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace jigsaw {

class BoosterIcon : public Component {
public:
    virtual void Play() = 0;
    void TweenKill();

protected:
    void OnEnable() override { TweenKill(); }
    void OnDisable() override { TweenKill(); }

    Tween _tween;
};

}  // namespace jigsaw
