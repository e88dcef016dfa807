// The board's layout: bounds of the solved picture, scattering loose pieces into the side areas,
// lining the board up with the camera, and the background picture behind it.
#include <algorithm>
#include <cmath>

#include "board/PuzzleController.h"
#include "board/PuzzlePieceGroup.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"

namespace jigsaw {

namespace {

// Counted in piece sizes, not units: a piece whose size has magnitude 1.5 is parked 150 units
// above its place.
constexpr float ListParkingHeight = 100.0f;
// Gives each flat piece its own depth from its index: piece 0 lies at -0.001 and piece 9 at
// -0.010, so overlapping pieces do not share a plane.
constexpr float StackedDepthStep = -0.001f;
constexpr float BackgroundDepth = 0.2f;
constexpr float BackgroundPixelsPerUnit = 100.0f;
constexpr Vector3 ZAxis{0.0f, 0.0f, 1.0f};

}  // namespace

// Measures the pieces where they are now, so the box matches the picture only while the pieces are
// home. An empty board keeps its previous bounds.
void PuzzleController::CalculateBounds() {
    if (pieces.empty()) return;
    // Starting from the first piece's centre with zero size keeps the world origin out of the box
    // when the board lies elsewhere.
    puzzleBounds = Bounds(pieces[0]->GetBounds().center, Vector3::Zero());
    for (const PuzzlePiecePtr& p : pieces) puzzleBounds.Encapsulate(p->GetBounds());
}

// Works while pieces are scattered, unlike CalculateBounds, because each box is shifted home
// before it is merged. Without a usable piece the result is a default Bounds.
Bounds PuzzleController::SolvedBounds() const {
    Bounds solved;
    bool first = true;
    for (const PuzzlePiecePtr& piece : pieces) {
        if (!piece->renderer || !piece->pieceTransform) continue;
        Bounds b = piece->GetBounds();
        // Moves the box by the piece's distance from home: with the piece at x = 5, its home at x
        // = 1 and the box centred on 5.5, the centre becomes 1.5.
        b.center = b.center + (piece->StartWorldPosition() - piece->pieceTransform->Position());
        if (first) solved = b;
        else solved.Encapsulate(b);
        first = false;
    }
    return solved;
}

// The pivot is the centre of the drawn box, not the transform's own position, so a turn can change
// the piece's position as well as its angle.
void PuzzleController::TurnAboutCenter(PuzzlePiece& piece, float degrees) {
    if (piece.pieceTransform) piece.pieceTransform->RotateAround(piece.GetBounds().center, ZAxis, degrees);
}

// With the default speed of -90, steps is 360 / -90 = -4 and r is one of 0, -1, -2 or -3, which
// gives 0, 90, 180 or 270 degrees. A speed that truncates to 0 gets zero steps, which avoids the
// division. Without gradualRotation the angle is not tied to steps.
float PuzzleController::RandomTurn() const {
    if (!gradualRotation) return rotationSpeed * Random::Rotation().z;
    // Whole steps of rotationSpeed around the circle; a negative speed counts the steps downward.
    const int steps = static_cast<int>(rotationSpeed) == 0 ? 0 : 360 / static_cast<int>(rotationSpeed);
    const int r = steps >= 0 ? Random::Range(0, steps) : -Random::Range(0, -steps);
    return rotationSpeed * static_cast<float>(r);
}

// Picks a random spot in the area beside the solved picture, so puzzleBounds must be up to date.
// The limits mostly treat the position as the piece's top-left corner, which is why the width or
// height is taken off at one end.
Vector3 PuzzleController::ScatterPosition(jigsaw::DecomposeSides side, const PuzzlePiece& piece, int index) const {
    const bool horizontal = side == DecomposeSides::Left || side == DecomposeSides::Right;
    const Vector3 area = horizontal ? horizontalAreasSize : verticalAreasSize;
    const Vector3 offset = horizontal ? horizontalAreaOffset : verticalAreaOffset;
    const Bounds& b = puzzleBounds;
    const Vector3 mn = b.Min(), mx = b.Max();
    // Depth first, then x, then y: the draws keep this order for a given seed.
    const float z = fullyIn3D ? Random::Range(b.center.z - area.z * 0.5f + offset.z, b.center.z + area.z * 0.5f + offset.z)
                              : StackedDepthStep * static_cast<float>(index + 1);
    const float w = piece.size.x, h = piece.size.y;
    const Vector3 ho = horizontalAreaOffset, hs = horizontalAreasSize;
    const Vector3 vo = verticalAreaOffset, vs = verticalAreasSize;
    float x = 0.0f, y = 0.0f;
    switch (side) {
        case DecomposeSides::Left:
            // The range runs from the near edge outwards. With the picture's left edge at 0,
            // offset 1, area width 5 and a piece 1 wide, x falls between -2 and -6, so the right
            // edge of the piece stays at or left of -1.
            x = Random::Range(mn.x - ho.x - w, mn.x - ho.x - hs.x);
            // Half the piece's height is added at both ends, so a position at the top edge leaves
            // the piece's middle inside the area's height.
            y = Random::Range(b.center.y + ho.y + hs.y * 0.5f + h * 0.5f, b.center.y + ho.y - hs.y * 0.5f + h * 0.5f);
            break;
        case DecomposeSides::Right:
            x = Random::Range(mx.x + ho.x, mx.x + ho.x + hs.x - w * 0.5f);
            y = Random::Range(b.center.y + ho.y + hs.y * 0.5f + h * 0.5f, b.center.y + ho.y - hs.y * 0.5f + h * 0.5f);
            break;
        case DecomposeSides::Top:
            x = Random::Range(b.center.x + vo.x - vs.x * 0.5f, b.center.x + vo.x + vs.x * 0.5f - w);
            // The lower limit is raised by the piece's height because the piece hangs down from
            // its position and would otherwise reach into the gap above the picture.
            y = Random::Range(mx.y + vo.y + h, mx.y + vo.y + vs.y);
            break;
        case DecomposeSides::Bottom:
            x = Random::Range(b.center.x + vo.x - vs.x * 0.5f, b.center.x + vo.x + vs.x * 0.5f - w);
            // Mirrors the top area: the near limit needs no height, while the far one is raised by
            // it so that the piece's lower edge stays within the area.
            y = Random::Range(mn.y - vo.y, mn.y - vo.y - vs.y + h);
            break;
        case DecomposeSides::None:
            break;
    }
    return {x, y, z};
}

// Marks which pieces to scatter, deals them out to the enabled sides, then moves and optionally
// turns each one. In changeOnlyRotation mode it leaves early, with no piece moved to a side and no
// ungrouped list built.
void PuzzleController::DecomposePuzzle(const std::vector<int>* filter, bool movePieces,
                                       const std::map<int, TrackData>* savedPositions) {
    // Without a supplier no piece counts as placed, so the filter alone decides what is scattered.
    const std::vector<int> placed = getAssembledPieces ? getAssembledPieces() : std::vector<int>{};
    // The layout depends on the millisecond alone, so equal seeds with equal settings and pieces
    // repeat the same draws.
    Random::InitState(Time::LocalTimeOfDay().millisecond);
    std::vector<jigsaw::DecomposeSides> sides;
    if (decomposeToLeft) sides.push_back(DecomposeSides::Left);
    if (decomposeToRight) sides.push_back(DecomposeSides::Right);
    if (decomposeToTop) sides.push_back(DecomposeSides::Top);
    if (decomposeToBottom) sides.push_back(DecomposeSides::Bottom);
    const int count = static_cast<int>(pieces.size());

    if (changeOnlyRotation) {
        auto turn = [&](int i) {
            if (i < 0 || i >= count) return;
            // The piece stays where it is but is listed as moved, because its angle may now be
            // wrong. The check keeps an index from being listed twice when this runs again.
            if (!Contains(movedPieces, i)) movedPieces.push_back(i);
            if (randomizeRotation) TurnAboutCenter(*pieces[static_cast<size_t>(i)], rotationSpeed * Random::Rotation().z);
        };
        if (filter != nullptr) {
            for (int i : *filter) turn(i);
        } else {
            for (int i = 0; i < count; ++i) turn(i);
        }
        return;
    }

    // This guards the tray parking too: with no side enabled, no piece is moved even when
    // movePieces is false.
    if (!sides.empty()) {
        // Which indices to scatter, looked up once per piece rather than searched for.
        std::vector<char> scatter(static_cast<size_t>(count), filter == nullptr ? 1 : 0);
        if (filter != nullptr) {
            for (int i : *filter) {
                if (i >= 0 && i < count) scatter[static_cast<size_t>(i)] = 1;
            }
        }
        // Runs after the filter so that it wins: a piece that is both in the filter and already
        // placed stays where it is.
        for (int i : placed) {
            if (i >= 0 && i < count) scatter[static_cast<size_t>(i)] = 0;
        }
        // The sides take the pieces in turn from a random first one, so the heap is shared evenly
        // between them (a draw per piece piled 13 of 16 on one side).
        const int sideCount = static_cast<int>(sides.size());
        int nextSide = Random::Range(0, sideCount);
        for (int i = 0; i < count; ++i) {
            if (!scatter[static_cast<size_t>(i)]) continue;
            PuzzlePiece& piece = *pieces[static_cast<size_t>(i)];
            const jigsaw::DecomposeSides side = sides[static_cast<size_t>(nextSide)];
            // Advances only for pieces that are really scattered. With three sides and a first
            // draw of 1, they go to sides 1, 2, 0, 1 and so on.
            nextSide = (nextSide + 1) % sideCount;
            const TrackData* saved = nullptr;
            if (savedPositions != nullptr) {
                if (auto it = savedPositions->find(i); it != savedPositions->end()) saved = &it->second;
            }
            Vector3 position;
            float time = 0.0f;
            if (movePieces) {
                // Drawn even when a saved position replaces it below, so whether a piece has a
                // saved place does not shift the draws of those after it.
                position = ScatterPosition(side, piece, i);
                // DecomposeSidesFilter reads this later. Pieces parked for the tray keep the side
                // they had before.
                piece.DecomposeSides = side;
                piece.Disassemble();
                if (saved != nullptr) {
                    // A saved place is taken exactly, without the offset below, and with time
                    // still 0 there is no glide.
                    position = saved->globalPosition;
                } else {
                    // Shifts the drawn spot right and down by twice the shared offset, after the
                    // area limits were applied. The glide takes half of movementTime, 0.05 with
                    // the default 0.1.
                    position += Vector3{2.0f * PuzzleElement::CommonOffset, -2.0f * PuzzleElement::CommonOffset, 0.0f};
                    time = movementTime * 0.5f;
                }
            } else {
                // Out of sight above its place: the tray shows it meanwhile.
                position = piece.StartWorldPosition() + Vector3{0.0f, ListParkingHeight * piece.size.Magnitude(), 0.0f};
                piece.Disassemble();
                if (saved != nullptr) position = saved->globalPosition;
            }
            MovePiece(i, position, false, time);
            if (randomizeRotation) TurnAboutCenter(piece, RandomTurn());
        }
    }
    // Fills the list only when it is empty, so an existing grouping survives a partial scatter.
    if (enablePiecesGroups && ungroupedPieces.empty()) CreateUngroupedPiecesList();
}

// Puts the pieces back on their solved places first, then scatters the loose ones from there.
void PuzzleController::ShufflePuzzle() {
    for (const PuzzlePiecePtr& p : pieces) {
        if (p->pieceTransform) p->pieceTransform->SetPosition(p->StartWorldPosition());
    }
    // With groups enabled only pieces outside a group are scattered again. The list is copied, so
    // DecomposePuzzle does not depend on a member list that may change during the moves.
    const std::vector<int> filter = enablePiecesGroups ? ungroupedPieces : movedPieces;
    DecomposePuzzle(&filter, true, nullptr);
}

// Takes effect at once by reshuffling the loose pieces. The automatic offset is half the first
// piece's width, so a piece 2 wide leaves a gap of 1, and the vertical offset is reset to 0.
void PuzzleController::ChangeHorizontalAreasSize(Vector3 size) {
    horizontalAreasSize = size;
    if (autoHorizontalAreaOffset && !pieces.empty()) {
        horizontalAreaOffset = {pieces[0]->GetBounds().size.x * 0.5f, 0.0f, horizontalAreaOffset.z};
    }
    ShufflePuzzle();
}

std::vector<PuzzlePiecePtr> PuzzleController::DecomposeSidesFilter(jigsaw::DecomposeSides side) const {
    std::vector<PuzzlePiecePtr> result;
    for (const PuzzlePiecePtr& p : pieces) {
        if (p->DecomposeSides == side) result.push_back(p);
    }
    return result;
}

// Results follow the order of indices, and an index given twice yields its piece twice. Indices
// outside the board are skipped.
std::vector<PuzzlePiecePtr> PuzzleController::DecomposeSidesFilter(jigsaw::DecomposeSides side,
                                                                   std::span<const int> indices) const {
    std::vector<PuzzlePiecePtr> result;
    for (int i : indices) {
        if (i < 0 || i >= static_cast<int>(pieces.size())) continue;
        const PuzzlePiecePtr& p = pieces[static_cast<size_t>(i)];
        if (p->DecomposeSides == side) result.push_back(p);
    }
    return result;
}

// Moves the board to the camera rather than the camera to the board. Only the optional last step
// changes the camera, and only its size.
void PuzzleController::AlignWithCameraCenter(Camera* camera, bool centerAnchoring, bool changeCameraSize,
                                             float cameraSizeTuner) {
    if (camera == nullptr) camera = Camera::Main();
    if (camera == nullptr) {
        Log::Warning("Please ensure that _camera exists");
        return;
    }
    const Vector3 p = camera->ViewportToWorldPoint({0.5f, 0.5f, 0.0f});
    Transform& root = Root();
    if (centerAnchoring) {
        root.SetPosition({p.x, p.y, 0.0f});
    } else {
        // Subtracting the centre lines the picture up when puzzleBounds was measured with the root
        // at the origin. The root keeps its depth here, whereas centre anchoring sets it to 0.
        root.SetPosition({p.x - puzzleBounds.center.x, p.y - puzzleBounds.center.y, root.Position().z});
    }
    // The board camera is always orthographic.
    if (changeCameraSize) {
        // Counts the picture plus a side area and its gap on both sides: 8 + 2 * (5 + 1) = 20. A
        // quarter of that, 5, is half the visible height, so the whole width fits on a screen
        // twice as wide as high.
        const float width = puzzleBounds.size.x + 2.0f * (horizontalAreasSize.x + horizontalAreaOffset.x);
        camera->SetOrthographicSize(std::ceil(width * 0.25f) + cameraSizeTuner);
    }
}

// Apart from None, which leaves the camera alone, the anchor value makes no difference here.
void PuzzleController::FitToScreenByWidth(Camera& camera, ScreenAnchor anchor) {
    if (anchor == ScreenAnchor::None) return;
    const int w = Screen::Width(), h = Screen::Height();
    if (w <= 0 || h <= 0) return;
    // Orthographic size is half the visible height. A picture 9.7 wide on a 1000 x 2000 screen
    // gives 9.7 * 2000 / 970 / 2 = 10, so 10 units are visible across and the picture takes 97% of
    // them.
    camera.SetOrthographicSize(puzzleBounds.size.x * static_cast<float>(h) / (static_cast<float>(w) * ScreenWidthShare) * 0.5f);
    camera.GetTransform().SetPosition(
        camera.ScreenToWorldPoint({static_cast<float>(w / 2), static_cast<float>(h / 2), 0.0f}));
}

PuzzleAnchor PuzzleController::SetAnchor(PuzzleAnchor anchor) {
    if (anchor == anchoring) return anchoring;
    // The shift is derived from the picture's size, so the bounds must have been calculated first.
    if (puzzleBounds.size == Vector3::Zero()) {
        Log::Warning("PuzzleController: Can't set puzzle anchor. Please ensure that you've called Prepare function "
                     "heretofore.");
        return anchoring;
    }
    const float c = anchor == PuzzleAnchor::Center ? 0.5f : -0.5f;
    // For a picture 4 wide and 2 high, switching to Center shifts by (-2, 1), which brings the
    // middle to where the top-left corner was. Switching back shifts by (2, -1).
    const Vector3 delta{-c * puzzleBounds.size.x, c * puzzleBounds.size.y, 0.0f};
    for (const PuzzlePiecePtr& p : pieces) {
        if (!p->pieceTransform) continue;
        p->pieceTransform->SetLocalPosition(p->pieceTransform->LocalPosition() + delta);
        // The solved places move with the picture, or every piece would count as misplaced.
        p->startPosition += delta;
        p->targetPosition += delta;
    }
    Transform& root = Root();
    // The background is moved along only when it is the root's first child and carries
    // BackgroundTag.
    if (root.ChildCount() > 0 && root.GetChild(0).GetGameObject().CompareTag(BackgroundTag)) {
        Transform& bg = root.GetChild(0);
        bg.SetLocalPosition(bg.LocalPosition() + delta);
    }
    CalculateBounds();
    anchoring = anchor;
    return anchoring;
}

Ref<SpriteRenderer> PuzzleController::GenerateBackground(const TexturePtr& image, bool adjustToPuzzle,
                                                         bool centerAnchoring, std::string_view tag, int sortingOrder) {
    if (!image) {
        Log::Warning("There's no source image passed (or puzzle generated)");
        return {};
    }
    // The object is not put under the root here, so SetAnchor will not move it until someone makes
    // it the root's first child.
    GameObject& object = GetGameObject().GetScene().CreateGameObject(image->Name() + "_background");
    auto& renderer = object.AddComponent<SpriteRenderer>();
    // The second pivot is the top-left corner, since sprite pivots count upwards from the bottom.
    const Vector2 pivot = centerAnchoring ? Vector2{0.5f, 0.5f} : Vector2{0.0f, 1.0f};
    renderer.SetSprite(Sprite::Create(image, pivot, BackgroundPixelsPerUnit));
    renderer.SetSortingOrder(sortingOrder);
    const MaterialPtr& material = renderer.GetMaterial();
    material->SetShader("UI/ShineEffect");
    // The mask is read now; assigning winShineMask later does not by itself reach this material.
    material->SetTexture("_MaskTex", winShineMask);
    if (adjustToPuzzle) {
        object.SetActive(true);
        Transform& t = object.GetTransform();
        const Vector3 drawn = renderer.GetBounds().size;
        const Vector3 scale = t.LocalScale();
        if (drawn.x > 0.0f && drawn.y > 0.0f) {
            // Each axis is scaled separately, so the image is stretched to the puzzle's
            // proportions: drawn 10 wide for a puzzle 5 wide, its x scale is halved. The check
            // above avoids dividing by a zero size.
            t.SetLocalScale({scale.x * puzzleBounds.size.x / drawn.x, scale.y * puzzleBounds.size.y / drawn.y, scale.z});
        }
        // Centred on the solved picture, wherever the pieces lie now.
        const Vector3 at = centerAnchoring && !pieces.empty() ? SolvedBounds().center : Vector3::Zero();
        // The positive depth puts the picture on the other side of the board's plane from flat
        // loose pieces, whose depths are negative.
        t.SetPosition({at.x, at.y, BackgroundDepth});
    }
    object.SetTag(std::string(tag));
    return Ref<SpriteRenderer>(&renderer);
}

// Compares each moved piece with the others and offers overlapping ones for merging. The indices
// in movedPieces must be valid, as they are used unchecked.
void PuzzleController::TryToClampAllGroups() {
    if (!enablePiecesGroups) return;
    overlappedPieces.clear();
    const Transform* root = &Root();
    // Iterates over a copy, so a merge that changes movedPieces cannot disturb the loops.
    const std::vector<int> moved = movedPieces;
    for (int a : moved) {
        const PuzzlePiecePtr& pa = pieces[static_cast<size_t>(a)];
        const SpriteRenderer* ra = pa->renderer.Get();
        if (ra == nullptr || !pa->pieceTransform) continue;
        const Transform* parentA = pa->pieceTransform->Parent();
        const PuzzlePiece::PlaneBox boxA = pa->GetPlaneBox(*ra);
        for (int b : moved) {
            if (b == a) continue;
            const PuzzlePiecePtr& pb = pieces[static_cast<size_t>(b)];
            const SpriteRenderer* rb = pb->renderer.Get();
            if (rb == nullptr || !pb->pieceTransform) continue;
            // A shared parent other than the root means the two are already in one group. Loose
            // pieces share the root itself, so that case must not be skipped.
            if (parentA != root && parentA == pb->pieceTransform->Parent()) continue;
            // Loose pieces lie at slightly different depths: touching is judged on the board's plane.
            if (boxA.Overlaps(pb->GetPlaneBox(*rb))) overlappedPieces.push_back(pb);
        }
        // Merging waits until the scan for this piece is done, because parentA and boxA were read
        // before it and a merge may change parents. The next piece reads its parent afresh.
        for (const PuzzlePiecePtr& other : overlappedPieces) PuzzlePieceGroup::MergeGroupsOrPieces(pa, other, *this);
        overlappedPieces.clear();
    }
    // Rebuilt without checking for an empty list, since merges may have made the old one stale.
    CreateUngroupedPiecesList();
}

}  // namespace jigsaw
