/*
 * Holds the state of one piece on the board: its solved place, materials, sorting and movement.
 * Move drives the rest: it records the goal in board space, glides there frame by frame and, when
 * the goal is the solved place, changes the material, starts the glow, reorders the piece and
 * tells the event bus. The solved place and original colours are read at construction, so the
 * record has to be made while the piece still stands where it was built. Methods check renderer or
 * transform before use and fall back to a neutral result or do nothing.
 */
#include "board/PuzzlePiece.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

#include "board/OnFieldPuzzleTrackerController.h"
#include "board/PuzzleBoardHooks.h"
#include "core/EventDispatchController.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/tasks/Awaiters.h"
#include "platform/tween/Tweens.h"

namespace jigsaw {

namespace {

constexpr float GlowDuration = 0.4f;
// Counted from the start of the rise, so at normal speed the glow rests 0.05 s at its peak and is
// back down after 0.85 s.
constexpr float GlowBackDelay = 0.45f;
constexpr float GlowPeak = 1.2f;
// Both limits are compared with squared lengths: 0.01 means within 0.1 units, 1e-10 within
// 0.00001.
constexpr float ArrivalSqrDistance = 0.01f;
constexpr float AssembledSqrDistance = 1e-10f;
const Color SpecialPieceColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

// A material float tweened from its current value; it dies with the renderer.
Tween MaterialFloat(SpriteRenderer& renderer, const MaterialPtr& material, std::string_view property, float to,
                    float duration) {
    // The tween calls its lambdas long after this function returns, so they own a copy of the name
    // instead of a view.
    const std::string name(property);
    return Tweens::Float([material, name] { return material->GetFloat(name); },
                         [material, name](float v) { material->SetFloat(name, v); }, to, duration)
        .SetTarget(renderer);
}

}  // namespace

PuzzlePiece::PuzzlePiece(Transform& transform, MaterialPtr assembledMaterial, int index, bool isSpecialPiece)
    : pieceTransform(transform), materialAssembled(std::move(assembledMaterial)), pieceIndex(index),
      IsSpecialPiece(isSpecialPiece) {
    // Remembered apart from the current parent, because a grouped piece hangs under another
    // transform while its solved place stays in the root's space.
    boardRoot = transform.Parent();
    // The solved place lies one knob depth right and down of the built position: with CommonOffset
    // 0.2, (2, -3) becomes (2.2, -3.2). The offset is shared by all elements, so it must still be
    // the one of this puzzle.
    startPosition = transform.LocalPosition() + Vector3{PuzzleElement::CommonOffset, -PuzzleElement::CommonOffset, 0.0f};
    startRotation = transform.LocalRotation();
    renderer = transform.GetComponent<SpriteRenderer>();
    SpriteRender = renderer;
    if (renderer) {
        materialDefault = renderer->SharedMaterial();
        size = renderer->GetBounds().size;
    }
    GetXY();
    // Has to follow the renderer lookup, as GetColor answers white without one, and precede any
    // recolouring, since SetOriginalBoardColor restores these values.
    _originalHighlightColor = GetColor(SHADER_PROPERTY_HIGLIGHT_COLOR);
    _originalShadowColor = GetColor(SHADER_PROPERTY_SHADOW_COLOR);
}

// The first number goes to y and the second to x: "piece_3x1" gives y = 3, the column, and x = 1,
// the row. A name without such a pair leaves both as they were.
void PuzzlePiece::GetXY() {
    static const std::regex pattern(R"((\d+)x(\d+))");
    if (!pieceTransform) return;
    std::smatch match;
    const std::string& name = pieceTransform->GetGameObject().Name();
    if (!std::regex_search(name, match, pattern)) return;
    y = std::stoi(match[1].str());
    x = std::stoi(match[2].str());
}

Color PuzzlePiece::GetColor(std::string_view property) const {
    Color color = Color::White();
    if (property.empty() || !renderer || !renderer->SharedMaterial()) return color;
    if (!renderer->SharedMaterial()->TryGetColor(property, color)) return Color::White();
    return color;
}

// The shared material is tested first, so GetMaterial() is called only when there is a property to
// write.
void PuzzlePiece::SetColor(std::string_view property, Color color) {
    if (property.empty() || !renderer || !renderer->SharedMaterial()) return;
    if (!renderer->SharedMaterial()->HasProperty(property)) return;
    renderer->GetMaterial()->SetColor(property, color);
}

void PuzzlePiece::SetSpecialPieceBoardColor() {
    SetColor(SHADER_PROPERTY_HIGLIGHT_COLOR, SpecialPieceColor);
    SetColor(SHADER_PROPERTY_SHADOW_COLOR, SpecialPieceColor);
}

void PuzzlePiece::SetOriginalBoardColor() {
    SetColor(SHADER_PROPERTY_HIGLIGHT_COLOR, _originalHighlightColor);
    SetColor(SHADER_PROPERTY_SHADOW_COLOR, _originalShadowColor);
}

Bounds PuzzlePiece::GetBounds() const { return renderer ? renderer->GetBounds() : Bounds{}; }

// Transforms the four corners of the sprite's rectangle and takes their extremes, so rotation is
// covered: a centred 2 x 1 piece turned by 90 degrees spans 1 in x and 2 in y. Corners have local
// z 0, which is why the matrix's third column is left out.
PuzzlePiece::PlaneBox PuzzlePiece::GetPlaneBox(const SpriteRenderer& r) const {
    const Sprite* sprite = r.GetSprite().get();
    const auto& m = r.GetTransform().LocalToWorldMatrix().m;
    // Without a sprite the box shrinks to a point at the transform's position.
    if (sprite == nullptr) return {m[0][3], m[0][3], m[1][3], m[1][3]};
    // The local rectangle is fetched again only when the sprite changes. This const method writes
    // that cache, so it must not run on two threads for the same piece.
    if (sprite != _rectSprite) {
        _rectSprite = sprite;
        _localRect = sprite->LocalRect();
    }
    const float xs[2] = {_localRect.x, _localRect.x + _localRect.width};
    const float ys[2] = {_localRect.y, _localRect.y + _localRect.height};
    PlaneBox box{INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (float lx : xs) {
        for (float ly : ys) {
            const float wx = m[0][0] * lx + m[0][1] * ly + m[0][3];
            const float wy = m[1][0] * lx + m[1][1] * ly + m[1][3];
            box.minX = std::min(box.minX, wx);
            box.maxX = std::max(box.maxX, wx);
            box.minY = std::min(box.minY, wy);
            box.maxY = std::max(box.maxY, wy);
        }
    }
    return box;
}

Rect PuzzlePiece::ToRect() const {
    const Bounds b = GetBounds();
    const Vector3 mn = b.Min();
    return {mn.x, mn.y, b.size.x, b.size.y};
}

Vector3 PuzzlePiece::CenterTexture() const { return GetBounds().center; }

// The position marks the sprite's pivot, which need not be the middle of the image; adding this
// offset to it gives the centre in x and y.
Vector3 PuzzlePiece::GetPieceCenterOffset() const {
    if (!pieceTransform) return {};
    const Vector3 d = CenterTexture() - pieceTransform->Position();
    return {d.x, d.y, 0.0f};
}

void PuzzlePiece::Enable(bool flag) {
    if (renderer) renderer->SetEnabled(flag);
}

void PuzzlePiece::SetActive(bool flag) {
    if (renderer) renderer->GetGameObject().SetActive(flag);
}

bool PuzzlePiece::IsActive() const { return renderer && renderer->GetGameObject().IsActiveInHierarchy(); }

int PuzzlePiece::SortingOrder() const { return renderer ? renderer->SortingOrder() : 0; }

void PuzzlePiece::SetSortingOrder(int order) {
    if (renderer) renderer->SetSortingOrder(order);
}

// Adding the index gives pieces with different indices different orders within the board's layer.
void PuzzlePiece::OrderForBorder() {
    PuzzleOrder = BoardOrder + pieceIndex;
    SetSortingOrder(PuzzleOrder);
}

// Changes the look and announces it, but neither moves nor reorders the piece; Move does that
// around this call.
void PuzzlePiece::Assemble() {
    if (renderer) {
        renderer->ShowDropShadow(false);
        renderer->SetSharedMaterial(materialAssembled);
    }
    if (auto* bus = PuzzleBoardHooks::Bus()) bus->DispatchOnAssemblePuzzlePiece(this);
}

void PuzzlePiece::Disassemble() {
    if (renderer) renderer->ShowDropShadow(true);
    BorderBack();
}

void PuzzlePiece::BorderBack() {
    if (materialDefault && renderer) renderer->SetSharedMaterial(materialDefault);
}

// Compares the goal, not the current position, so it turns true as soon as Move records the solved
// place, while the piece is still travelling. Rotation is not considered.
bool PuzzlePiece::IsAssemble() const { return (targetPosition - startPosition).SqrMagnitude() < AssembledSqrDistance; }

Transform* PuzzlePiece::Parent() const { return pieceTransform ? pieceTransform->Parent() : nullptr; }

Vector3 PuzzlePiece::StartWorldPosition() const { return boardRoot ? boardRoot->TransformPoint(startPosition) : startPosition; }

Vector3 PuzzlePiece::ToBoardSpace(Vector3 position, bool inLocalSpace) const {
    if (inLocalSpace) {
        // The parent's space; it is the root's except for grouped pieces.
        Transform* parent = Parent();
        // For a grouped piece the point goes through world space: local (2, 0) in an unrotated,
        // unscaled group at (1, 0) becomes (3, 0) in the root.
        if (parent == nullptr || parent == boardRoot.Get()) return position;
        position = parent->TransformPoint(position);
    }
    return boardRoot ? boardRoot->InverseTransformPoint(position) : position;
}

Task<> PuzzlePiece::Move(Vector3 target, bool inLocalSpace, float movementTime, std::function<void()> callback) {
    const PuzzlePiecePtr self = shared_from_this();  // the record outlives the move
    // Converted once, with the parent the piece has at the start.
    targetPosition = ToBoardSpace(target, inLocalSpace);
    Vector3 velocity = Vector3::Zero();
    auto read = [&] { return inLocalSpace ? pieceTransform->LocalPosition() : pieceTransform->Position(); };
    auto write = [&](Vector3 p) { inLocalSpace ? pieceTransform->SetLocalPosition(p) : pieceTransform->SetPosition(p); };
    // The transform is tested again after each frame, since the piece may be destroyed while
    // waiting. A piece already within 0.1 units skips the loop and finishes without waiting.
    while (pieceTransform && (read() - target).SqrMagnitude() > ArrivalSqrDistance) {
        write(Mathf::SmoothDamp(read(), target, velocity, movementTime, Mathf::Infinity, Time::DeltaTime()));
        co_await NextFrame();
    }
    // A piece that vanished on the way ends the move without calling the callback.
    if (!pieceTransform) co_return;
    // The loop stops up to 0.1 units short, so the exact target is written to close the gap.
    write(target);
    if (IsAssemble()) {
        EventDispatchController* bus = PuzzleBoardHooks::Bus();
        if (bus) bus->DispatchOnBoosterMagnetSelectedPuzzlePiece(this);
        Assemble();
        PlayReturnAnimation();
        OrderForBorder();
        // The bus is looked up again because handlers have run since the first lookup.
        if (IsSpecialPiece && (bus = PuzzleBoardHooks::Bus())) bus->DispatchOnSpecialPuzzlePiece(this);
        OnFieldPuzzleTrackerController::Remove(pieceIndex);
    }
    if (callback) callback();
}

void PuzzlePiece::PlayReturnAnimation() {
    Log::Info("PlayReturnAnimation");
    SpriteRenderer* r = renderer.Get();
    if (r == nullptr || !r->SharedMaterial()) return;
    float glow = 0.0f;
    if (!r->SharedMaterial()->TryGetFloat(SHADER_PROPERTY_GLOW, glow)) return;
    const MaterialPtr material = r->GetMaterial();
    // The end handle holds first the delayed call and later the fade, so killing both handles
    // stops a previous run at whichever stage it is.
    tweenReturnAnimationStart.Kill();
    tweenReturnAnimationEnd.Kill();
    MaterialFloat(*r, material, SHADER_PROPERTY_RUN_HIGHLIGHT, 1.0f, GlowDuration);
    tweenReturnAnimationStart = MaterialFloat(*r, material, SHADER_PROPERTY_GLOW, GlowPeak, GlowDuration);
    // The glow fades back after a pause in real time, so it also ends while the game is paused.
    std::weak_ptr<PuzzlePiece> weak = weak_from_this();
    // Weak references let the piece and its renderer go before the delay is over; the call then
    // does nothing.
    Ref<SpriteRenderer> target = r;
    auto back = [weak, target, material] {
        auto piece = weak.lock();
        if (!piece || !target) return;
        piece->tweenReturnAnimationEnd = MaterialFloat(*target, material, SHADER_PROPERTY_GLOW, 1.0f, GlowDuration);
        piece->BorderBack();
    };
    tweenReturnAnimationEnd = Tweens::DelayedCall(GlowBackDelay, std::move(back), true).SetTarget(*r);
}

}  // namespace jigsaw
