/*
 * Spins a light behind the piece for a fixed time, then hands over to the flying copy. Play sizes
 * and places the ray and schedules Finish; Update turns it meanwhile, and Finish restores the
 * piece's colours, starts the flight and destroys the ray.
 */
#include "gameplay/special/SpecialPieceRay.h"

#include "board/PuzzleController.h"
#include "board/PuzzlePiece.h"
#include "gameplay/special/SpecialPieceDiscovery.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/CloneMap.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

namespace jigsaw {

void SpecialPieceRay::Play(PuzzlePiece& piece) {
    _piece = piece.weak_from_this();
    const Rect rect = piece.ToRect();
    Transform& t = GetTransform();
    t.SetPosition({rect.Center().x, rect.Center().y, 0.0f});
    // The picture's width at scale 1 is a number of piece widths; the scale is the piece's width in
    // the parent's units.
    const Transform* parent = t.Parent();
    // Dividing by the parent's scale cancels it out: a piece 1.2 wide under a parent scaled 0.5
    // gives 2.4, which is 1.2 again in the world. A parent scale near zero or below counts as 1.
    const float parentScale = parent != nullptr && parent->LossyScale().x > 1e-6f ? parent->LossyScale().x : 1.0f;
    const float scale = rect.width / parentScale;
    t.SetLocalScale({scale, scale, scale});
    // Finish leaves this raised order in place; OrderForBorder is called on the piece only when
    // the flight is over.
    piece.SetSortingOrder(PuzzleController::SpecialPiecePuzzlePuzzleForRayOrder);
    if (renderer) renderer->SetSortingOrder(PuzzleController::SpecialPiecePuzzleRayOrder);
    _isSpin = true;
    Ref<SpecialPieceRay> self(this);
    _delayedCall = Tweens::DelayedCall(duration, [self] {
        if (self) self->Finish();
    }, true);
}

void SpecialPieceRay::Update() {
    if (!_isSpin) return;
    Transform& t = GetTransform();
    // The step follows frame time: 30 degrees a second over a 0.02 second frame turns 0.6 degrees.
    t.SetLocalRotation(t.LocalRotation() * Quaternion::AngleAxis(speedAngle * Time::DeltaTime(), {0.0f, 0.0f, 1.0f}));
}

void SpecialPieceRay::Finish() {
    _isSpin = false;
    // If the piece is gone, no flight starts and the ray just removes itself.
    if (const std::shared_ptr<PuzzlePiece> piece = _piece.lock()) {
        piece->SetOriginalBoardColor();
        SpecialPieceDiscovery::ShowFlyingPiece(*piece);
    }
    Destroy(GetGameObject());
}

void SpecialPieceRay::OnCloned(const CloneMap& map) {
    map.Remap(renderer);
    _isSpin = false;
    _delayedCall = {};
    _piece.reset();
}

// A ray destroyed early, for instance together with its parent, must not leave the call pending.
void SpecialPieceRay::OnDestroy() { _delayedCall.Kill(); }

}  // namespace jigsaw
