// Turns its object steadily (the loading circle), on unscaled time so it spins while paused.
#pragma once

#include "platform/ui/core/UiBehaviour.h"

namespace jigsaw {

class Spinner : public UiBehaviour {
public:
    float DegreesPerSecond() const { return _speed; }
    void SetDegreesPerSecond(float d) { _speed = d; }

protected:
    void Update() override;

private:
    float _speed = -300.0f;  // clockwise
    float _angle = 0.0f;
};

}  // namespace jigsaw
