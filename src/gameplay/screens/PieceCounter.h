// The small "12/16" pill under the game screen's top bar: pieces in place out of the board's pieces.
// It looks at the board once a frame and rebuilds its text only when the count changed.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class GameController;
class LocalizedText;
class RectTransform;

class PieceCounter : public Component {
public:
    static constexpr const char* Name = "PieceCounter";

    // Hangs the pill under the bar's right end and counts the controller's board.
    static PieceCounter& Build(RectTransform& bar, GameController& controller);

    // Pieces in place and on the board; -1 each before a board is there.
    int Placed() const { return _placed; }
    int Total() const { return _total; }

protected:
    void Update() override;

private:
    Ref<GameController> _controller;
    Ref<LocalizedText> _text;
    int _placed = -1;
    int _total = -1;
};

}  // namespace jigsaw
