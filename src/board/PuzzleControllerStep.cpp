// The board's frame step: grab, drag, rotate, tilt and release. Nothing here allocates while a piece is
// only being dragged; the scratch lists are reserved by Prepare.
#include <cmath>

#include "board/PuzzleController.h"
#include "core/EventDispatchController.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"

namespace jigsaw {

namespace {

// Seconds after a grab during which alternative dragging treats the piece as held whatever the
// input says, so the press that picked it up does not also let it go.
constexpr float AlternativeDraggingGrace = 0.1f;
constexpr float RotationStepInterval = 0.1f;

float Now() { return static_cast<float>(Time::TimeSinceStart()); }

// Sent at both ends of a drag, from Grab and from Release; without a bus it does nothing.
void MagnetSelected(PuzzlePiece& piece) {
    if (auto* bus = PuzzleBoardHooks::Bus()) bus->DispatchOnBoosterMagnetSelectedPuzzlePiece(&piece);
}

}  // namespace

// Shorthand for callers with plain values: the drag flag doubles as the pointer-down flag, and the
// touch and over-UI fields keep the PuzzleInput defaults.
PuzzleState PuzzleController::ProcessPuzzle(Vector3 pointer, bool dragInput, int rotationDirection,
                                            PuzzlePiece*& pieceToDrop, bool canMove) {
    PuzzleInput input;
    input.pointer = pointer;
    input.dragInput = dragInput;
    input.rotationDirection = rotationDirection;
    input.canMove = canMove;
    input.isPointerDown = dragInput;
    return ProcessPuzzle(input, pieceToDrop);
}

// Runs one frame and returns what happened in it. DragPiece is reported on the grab frame only;
// later frames that merely follow the pointer return None. pieceToDrop is set only on the frame
// whose release ends in DropPiece.
PuzzleState PuzzleController::ProcessPuzzle(const PuzzleInput& input, PuzzlePiece*& pieceToDrop) {
    pieceToDrop = nullptr;
    if (IsAssembled()) return PuzzleState::PuzzleAssembled;
    state = PuzzleState::None;
    bool pressing = input.dragInput || input.rotationDirection != 0;

    // A rotation input can pick up a piece as well as a drag can. The UI test blocks new grabs
    // only; a piece already held keeps following the pointer over UI.
    if (pressing && currentPiece < 0 && !input.isPointerOverUI) Grab(input);
    // The held object may have been destroyed under us (a group absorbed elsewhere).
    if (currentPiece >= 0 && !currentObjectTransform) ClearHeld();
    if (currentPiece < 0) {
        DispatchEventForBoosterMagnetBySelectAssemblePiece(input.pointer, input.isPointerDown);
        return PuzzleState::None;
    }

    PuzzlePiece& piece = *pieces[static_cast<size_t>(currentPiece)];
    Transform& held = *currentObjectTransform;
    const float now = Now();
    // Past the grace time the input is read the other way round: no press carries the piece and a
    // press lets it go. Grabbed at 5.00, it is held at 5.05 regardless; at 5.20 it stays held only
    // while nothing is pressed.
    if (alternativeDragging) pressing = now - grabTime <= AlternativeDraggingGrace ? true : !pressing;

    Vector3 pointer = input.pointer;
    int rotationDirection = input.rotationDirection;
    if (input.hasTouch) {
        // Lifts the target point by a share of the piece's height: height 2 with an offset of 0.5
        // raises it by 1.
        pointer.y += piece.GetBounds().size.y * mobileDragOffsetY;
    } else if (changeOnlyRotation) {
        // Without touch, rotation-only mode turns the held piece with no rotation key needed.
        rotationDirection = 1;
    }

    const bool canFollow = input.canMove && !changeOnlyRotation;
    // Turning wins over following, so a frame that rotates does not move the piece. In gradual
    // mode the frames between two turns fall through to the follow branch.
    if (rotationDirection != 0 && randomizeRotation && (!gradualRotation || now > timeToRotate)) {
        // Gradual turns are a fixed rotationSpeed in degrees, whatever the sign of the direction.
        // Continuous turns scale with frame time: direction -1, speed 90 and 0.02 s give -1.8
        // degrees.
        const float degrees =
            gradualRotation ? rotationSpeed : static_cast<float>(rotationDirection) * rotationSpeed * Time::DeltaTime();
        held.SetLocalRotation(held.LocalRotation() * Quaternion::Euler(0.0f, 0.0f, degrees));
        timeToRotate = now + RotationStepInterval;
        // A single piece takes a fresh offset after turning; a group keeps the one measured at the
        // grab.
        if (!currentGroup) pieceCenterOffset = piece.GetPieceCenterOffset();
        state = PuzzleState::RotatePiece;
    } else if (canFollow) {
        // Only x and y follow the pointer; z keeps the depth shift made by Grab until Release
        // undoes it.
        const Vector3 p = held.Position();
        held.SetPosition({pointer.x - pieceCenterOffset.x, pointer.y - pieceCenterOffset.y, p.z});
    }

    if (dragTiltSpeed > 0.0f) {
        // Eases the tilt towards the pointer's movement since the last frame, by a fraction equal
        // to the frame time: at 0.02 s a target of 0.5 moves q.x from 0 to 0.01. With the pointer
        // still, the target is 0 and the tilt fades.
        const float k = Mathf::Clamp01(Time::DeltaTime());
        Quaternion q = held.LocalRotation();
        q.x = q.x + ((oldPointerPosition.y - pointer.y) * dragTiltSpeed - q.x) * k;
        q.y = q.y + ((oldPointerPosition.x - pointer.x) * dragTiltSpeed - q.y) * k;
        held.SetLocalRotation(q);
        oldPointerPosition = {pointer.x, pointer.y};
    }

    // Release needs the held piece, transform and group, and its final state decides pieceToDrop,
    // so ClearHeld has to come last.
    if (!pressing) {
        Release(input);
        pieceToDrop = state == PuzzleState::DropPiece ? &piece : nullptr;
        ClearHeld();
    }
    return state;
}

// Picks up the piece under the pointer. When there is none, or it has no transform, it returns
// before touching any held state, so currentPiece stays -1.
void PuzzleController::Grab(const PuzzleInput& input) {
    const int index = GetPointedPieceId(input.pointer, true);
    if (index < 0) return;
    PuzzlePiece& piece = *pieces[static_cast<size_t>(index)];
    if (!piece.pieceTransform) return;
    currentPiece = index;
    // With groups on, the object being dragged may be the whole group, while currentPiece remains
    // the single piece that was pointed at.
    GameObject& object = enablePiecesGroups ? PuzzlePieceGroup::GetGroupObjectIfPossible(piece.pieceTransform->GetGameObject())
                                            : piece.pieceTransform->GetGameObject();
    currentObject = &object;
    currentObjectTransform = &object.GetTransform();
    currentGroup = enablePiecesGroups ? object.GetComponent<PuzzlePieceGroup>() : nullptr;

    Transform& held = object.GetTransform();
    const Vector3 heldPosition = held.Position();
    // Keeps the object from jumping to the pointer: pointer x 5 and object x 3 give an offset of
    // 2, and following puts the object at 5 - 2 = 3 again.
    pieceCenterOffset = {input.pointer.x - heldPosition.x, input.pointer.y - heldPosition.y, 0.0f};
    if (input.canMove && !changeOnlyRotation) {
        held.SetPosition({input.pointer.x - pieceCenterOffset.x, input.pointer.y - pieceCenterOffset.y,
                          heldPosition.z - dragOffsetZ});
    }
    // Saved before the two calls below, which can change the order.
    _tempPieceOrder = piece.SortingOrder();
    ResetPieceSortingOrder(false);
    piece.SetDragOrder();

    // A held piece is taken off the tracker; Release adds it back under the same index.
    OnFieldPuzzleTrackerController::Remove(index);
    MagnetSelected(piece);
    OnPieceGrab.Invoke(index);
    state = PuzzleState::DragPiece;
    grabTime = Now();
}

// Touching is judged on the board's plane: loose pieces lie at slightly different depths.
void PuzzleController::CollectOverlappedPieces(const PuzzlePiece& held) {
    overlappedPieces.clear();
    const SpriteRenderer* heldRenderer = held.renderer.Get();
    // Without a renderer on the held piece the list stays empty, so Release merges nothing.
    if (heldRenderer == nullptr) return;
    PuzzlePieceGroup* group = currentGroup.Get();
    const Transform* groupTransform = group != nullptr ? &group->GetTransform() : nullptr;
    const PuzzlePiece::PlaneBox heldBox = held.GetPlaneBox(*heldRenderer);
    for (int i : movedPieces) {
        if (i == currentPiece) continue;
        const PuzzlePiecePtr& other = pieces[static_cast<size_t>(i)];
        const SpriteRenderer* r = other->renderer.Get();
        if (r == nullptr) continue;
        const PuzzlePiece::PlaneBox box = other->GetPlaneBox(*r);
        if (group != nullptr) {
            // Pieces parented to the held group already belong to it and are no merge candidates.
            if (r->GetTransform().Parent() == groupTransform) continue;
            // A group touches a piece when one of its members does. There is no early exit, so a
            // piece touched by two members is listed twice.
            for (const PuzzlePiecePtr& member : group->puzzlePieces) {
                const SpriteRenderer* mr = member->renderer.Get();
                if (mr != nullptr && member->GetPlaneBox(*mr).Overlaps(box)) overlappedPieces.push_back(other);
            }
        } else if (heldBox.Overlaps(box)) {
            overlappedPieces.push_back(other);
        }
    }
}

// Puts the held object down: removes tilt and depth shift, merges it with touching pieces, then
// either sends it home or leaves it where it lies.
void PuzzleController::Release(const PuzzleInput& input) {
    const PuzzlePiecePtr piece = pieces[static_cast<size_t>(currentPiece)];
    Transform& held = *currentObjectTransform;
    const Quaternion q = held.LocalRotation();
    // Clearing x and y removes the drag tilt and leaves only the turn about z, before the
    // placement checks below.
    held.SetLocalRotation({0.0f, 0.0f, q.z, q.w});
    if (input.canMove && !changeOnlyRotation) {
        const Vector3 p = held.Position();
        held.SetPosition({p.x, p.y, p.z + dragOffsetZ});
    }

    if (enablePiecesGroups) {
        CollectOverlappedPieces(*piece);
        bool merged = false;
        for (const PuzzlePiecePtr& other : overlappedPieces) {
            // The call stands left of the || so that every overlapped piece gets its merge
            // attempt, even after one has succeeded.
            merged = PuzzlePieceGroup::MergeGroupsOrPieces(piece, other, *this) || merged;
        }
        overlappedPieces.clear();
        if (merged) {
            UpdateUngroupedPiecesList();
            state = PuzzleState::DropPiece;
        }
    }

    // Looked up after merging, since the merge is handed this controller and may change the group.
    PuzzlePieceGroup* group = enablePiecesGroups ? currentGroup.Get() : nullptr;
    if (group != nullptr && !group->puzzlePieces.empty()) {
        // The front member alone is checked and decides for the whole group. Inverted rules accept
        // any position and take the pieces off the moved list instead of returning them.
        if (IsPieceInPlace(*group->puzzlePieces.front(), allowedDistance, allowedRotation) || invertedRules) {
            Transform& root = Root();
            for (const PuzzlePiecePtr& member : group->puzzlePieces) {
                // Members move under the root first, so they are no longer children of the group
                // object when it is destroyed below.
                member->pieceTransform->SetParent(&root, true);
                if (invertedRules) {
                    RemoveMoved(member->pieceIndex);
                } else {
                    ReturnPiece(member->pieceIndex, movementTime);
                }
            }
            group->puzzlePieces.clear();
            Destroy(group->GetGameObject());
            state = PuzzleState::ReturnPiece;
        } else {
            state = PuzzleState::DropPiece;
        }
    } else if (IsPieceInPlace(*piece, allowedDistance, allowedRotation) || invertedRules) {
        if (invertedRules) {
            RemoveMoved(currentPiece);
        } else {
            ReturnPiece(currentPiece, movementTime);
        }
        state = PuzzleState::ReturnPiece;
    } else {
        state = PuzzleState::DropPiece;
    }

    OnFieldPuzzleTrackerController::Add(currentPiece, *piece);
    MagnetSelected(*piece);
}

// Forgets what is held without moving or reordering anything; -1 is the value ProcessPuzzle reads
// as nothing held.
void PuzzleController::ClearHeld() {
    currentObject = nullptr;
    currentObjectTransform = nullptr;
    currentGroup = nullptr;
    currentPiece = -1;
}

}  // namespace jigsaw
