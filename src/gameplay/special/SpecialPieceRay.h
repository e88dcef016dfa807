// The light that spins behind the special piece when it is found: a child of the piece, drawn just
// under it, turning at speedAngle degrees a second. After `duration` seconds of real time the piece
// gets its own colours back, the ray goes and the flying copy of the piece starts.
#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace jigsaw {

class PuzzlePiece;
class SpriteRenderer;

class SpecialPieceRay : public Component {
public:
    float speedAngle = 30.0f;  // degrees per second of frame time
    float duration = 3.0f;     // seconds of real time
    Ref<SpriteRenderer> renderer;

    // Starts spinning behind the piece and schedules the hand-over to the flying copy.
    void Play(PuzzlePiece& piece);
    bool IsSpinning() const { return _isSpin; }

    void OnCloned(const CloneMap& map) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Finish();

    bool _isSpin = false;
    Tween _delayedCall;
    std::weak_ptr<PuzzlePiece> _piece;
};

}  // namespace jigsaw
