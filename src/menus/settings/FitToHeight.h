// Scales its object (stretched over its parent) down, evenly, when the space there is shorter than the content it
// holds (a tall card on a landscape screen), and back to 1 when there is room. The card's own popup
// animation scales the card itself, so this sits on a holder between the card and the screen.
#pragma once

#include "platform/ui/core/UiBehaviour.h"

namespace jigsaw {

class FitToHeight : public UiBehaviour {
public:
    // Height of what must stay visible, margins included, in canvas units.
    void SetContentHeight(float height) { _contentHeight = height; }
    float Scale() const { return _scale; }

protected:
    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();

    float _contentHeight = 0;
    float _scale = 1;
};

}  // namespace jigsaw
