// The copy of the special piece that flies from its place on the board to the middle of the screen,
// growing from nothing, where the reward screen opens around it. It goes when that screen closes.
#pragma once

#include <memory>

#include "platform/core/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace jigsaw {

class Camera;
class PuzzlePiece;
class SpriteRenderer;

class SpecialPiecePuzzle : public Component {
public:
    static constexpr float ScaleDivider = 4.33f;   // target scale = camera size / this
    static constexpr float HeightDivider = 5.4f;   // target height = camera y + camera size / this

    float duration = 0.7f;  // seconds, for the move and the growth alike
    Vector3 targetScale;
    Ref<SpriteRenderer> renderer;
    // The longer side of the copy's picture at scale 1, in world units, whatever the piece's own size:
    // the copy then ends the same share of the screen at every difficulty.
    float pictureSize = 1.5f;

    // Shows the piece's picture at the piece's place and flies it in front of the camera.
    void Play(PuzzlePiece& piece, const Camera& camera);

    void OnCloned(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnScaleComplete();
    void OnScreenClose();

    Tween _moveTween;
    Tween _scaleTween;
    std::weak_ptr<PuzzlePiece> _piece;
};

}  // namespace jigsaw
