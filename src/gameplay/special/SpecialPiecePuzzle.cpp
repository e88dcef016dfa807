/*
 * Flies a centred copy of the piece's picture from the board to a point set by the camera. Play
 * takes the sprite, places the copy at scale zero and starts a move and a scale tween of equal
 * length; the end of the scale tween raises the finish event. The copy then stays where it is
 * until the screen-close event destroys it. The piece is held weakly throughout, so the flight
 * does not keep it alive.
 */
#include "gameplay/special/SpecialPiecePuzzle.h"

#include <algorithm>

#include "board/PuzzleController.h"
#include "board/PuzzlePiece.h"
#include "core/EventDispatchController.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/CloneMap.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

namespace jigsaw {

void SpecialPiecePuzzle::Play(PuzzlePiece& piece, const Camera& camera) {
    _piece = piece.weak_from_this();
    if (renderer && piece.renderer && piece.renderer->GetSprite()) {
        const SpritePtr& own = piece.renderer->GetSprite();
        const Rect r = own->TextureRect();
        // The longer side is made to measure pictureSize units: a 300 by 240 picture at 1.5 gives
        // 200 pixels per unit, so 1.5 by 1.2 units. The floor avoids a division by zero.
        const float pixelsPerUnit = std::max(r.width, r.height) / std::max(pictureSize, 1e-3f);
        renderer->SetSprite(Sprite::Create(own->Texture(), r, {0.5f, 0.5f}, pixelsPerUnit));
    }
    if (renderer) renderer->SetSortingOrder(PuzzleController::SpecialPiecePuzzleOrder);
    Transform& t = GetTransform();
    const Rect rect = piece.ToRect();
    t.SetPosition({rect.Center().x, rect.Center().y, 0.0f});
    t.SetLocalScale({0.0f, 0.0f, 0.0f});
    const float h = camera.OrthographicSize();
    const Vector3 eye = camera.GetTransform().Position();
    // For a camera size of 5 the scale ends at 5 / 4.33, about 1.15, and the height at 5 / 5.4,
    // about 0.93 above the camera's middle.
    targetScale = Vector3{1.0f, 1.0f, 1.0f} * (h / ScaleDivider);
    const Vector3 target{eye.x, eye.y + h / HeightDivider, t.Position().z};
    _moveTween = Tweens::Move(t, target, duration);
    Ref<SpecialPiecePuzzle> self(this);
    // Only this tween reports the end; the move has the same duration. The Ref keeps the callback
    // from touching a copy that is already destroyed.
    _scaleTween = Tweens::Scale(t, targetScale, duration).OnComplete([self] {
        if (self) self->OnScaleComplete();
    });
}

void SpecialPiecePuzzle::OnScaleComplete() {
    const std::shared_ptr<PuzzlePiece> piece = _piece.lock();
    if (!piece) {
        Log::Warning("SpecialPiecePuzzle: the piece is gone before the reward");
        return;
    }
    piece->OrderForBorder();
    if (EventDispatchController* bus = EventDispatchController::Instance()) bus->DispatchOnSpecialPuzzleAnimationFinish(piece.get());
}

void SpecialPiecePuzzle::OnEnable() {
    if (EventDispatchController* bus = EventDispatchController::Instance()) {
        bus->OnSpecialPuzzleScreenClose.Add(this, &SpecialPiecePuzzle::OnScreenClose);
    }
}

void SpecialPiecePuzzle::OnDisable() {
    if (EventDispatchController* bus = EventDispatchController::Instance()) {
        bus->OnSpecialPuzzleScreenClose.Remove(this, &SpecialPiecePuzzle::OnScreenClose);
    }
}

void SpecialPiecePuzzle::OnScreenClose() { Destroy(GetGameObject()); }

void SpecialPiecePuzzle::OnCloned(const CloneMap& map) {
    // The clone must draw with its own renderer, and starts without the source's tweens or piece;
    // Play sets them afresh.
    map.Remap(renderer);
    _moveTween = {};
    _scaleTween = {};
    _piece.reset();
}

void SpecialPiecePuzzle::OnDestroy() {
    _moveTween.Kill();
    _scaleTween.Kill();
}

}  // namespace jigsaw
