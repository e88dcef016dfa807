/*
 * Joins pieces that lie as they do in the picture and keeps them as one object.
 * MergeGroupsOrPieces tells loose pairs, group pairs and mixed pairs apart and lets TryClampPieces
 * test piece against piece; the first pair that fits has already been moved into place.
 * AddNewPiece then collects the members, and RecalculateCenterAndTransformGroup must follow, since
 * it re-parents them and centres the group. A pair that fails the test leaves both sides in their
 * old pose.
 */
#include "board/PuzzlePieceGroup.h"

#include <cmath>

#include "board/PuzzleController.h"
#include "platform/core/Mathf.h"
#include "platform/scene/Scene.h"

namespace jigsaw {

namespace {

// Neighbours in the picture are at most this many half-sizes apart on each axis.
constexpr float NeighbourSlack = 1.1f;

float LengthXY(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// (0 - angle) wrapped into [0, 360), then taken as the shortest signed angle.
float ShortestAngleToZero(float angle) {
    // An angle of 350 gives 10, while an angle of 10 gives 350, which the next line turns into
    // -10; exactly 180 stays 180.
    float d = Mathf::Repeat(0.0f - angle, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

void ApplyOptionalPose(Transform& group, bool setPosition, Vector3 position, bool setRotation, Quaternion rotation) {
    // The position is in world space but the rotation is relative to the parent. This has to come
    // after centring, which sets the group's position anew.
    if (setPosition) group.SetPosition(position);
    if (setRotation) group.SetLocalRotation(rotation);
}

}  // namespace

void PuzzlePieceGroup::Awake() {
    thisTransform = GetTransform();
    // Pieces must be added after this has run, or they are lost from the list.
    puzzlePieces.clear();
}

GameObject& PuzzlePieceGroup::GetGroupObjectIfPossible(GameObject& object) {
    if (object.GetComponent<PuzzlePieceGroup>() != nullptr) return object;
    Transform* parent = object.GetTransform().Parent();
    if (parent != nullptr && parent->GetComponent<PuzzlePieceGroup>() != nullptr) return parent->GetGameObject();
    return object;
}

PuzzlePieceGroup* PuzzlePieceGroup::GroupOf(const PuzzlePiece& piece) {
    if (!piece.pieceTransform) return nullptr;
    Transform* parent = piece.pieceTransform->Parent();
    return parent != nullptr ? parent->GetComponent<PuzzlePieceGroup>() : nullptr;
}

void PuzzlePieceGroup::AddNewPiece(const PuzzlePiecePtr& piece) {
    Transform& self = GetTransform();
    // The first piece gives the group its rotation. Later ones leave it alone, because centring
    // turns each member to the group's own angle.
    if (puzzlePieces.empty()) self.SetLocalRotation(piece->pieceTransform->LocalRotation());
    puzzlePieces.push_back(piece);
    const Vector3 own = self.LocalPosition();
    const float pieceZ = piece->pieceTransform->LocalPosition().z;
    if (pieceZ != own.z) self.SetLocalPosition({own.x, own.y, pieceZ});
}

void PuzzlePieceGroup::RecalculateCenterAndTransformGroup() {
    if (puzzlePieces.empty()) return;
    Transform& self = GetTransform();
    Vector3 sum;
    for (const PuzzlePiecePtr& p : puzzlePieces) {
        sum += p->CenterTexture();
        // Members are detached with their world pose kept, because moving the group would
        // otherwise carry them along.
        p->pieceTransform->SetParent(nullptr, true);
    }
    self.SetPosition(sum / static_cast<float>(puzzlePieces.size()));
    for (const PuzzlePiecePtr& p : puzzlePieces) {
        Transform& t = *p->pieceTransform;
        t.SetParent(&self, true);
        // A small leftover angle is dropped here, so the members share the group's rotation
        // exactly.
        t.SetLocalRotation(Quaternion::Identity());
        const Vector3 local = t.LocalPosition();
        t.SetLocalPosition({local.x, local.y, MemberLocalZ});
    }
}

bool PuzzlePieceGroup::TryClampPieces(PuzzlePiece& first, PuzzlePiece& second, PuzzleController& board,
                                      bool ignoreValidationAllowedDistance, bool ignoreValidationAllowRotationLimit) {
    if (!first.pieceTransform || !second.pieceTransform) return false;
    // 1. Relative rotation.
    const Quaternion q = first.pieceTransform->Rotation() * Quaternion::Inverse(second.pieceTransform->Rotation());
    if (std::fabs(ShortestAngleToZero(q.EulerAngles().z)) > board.allowedRotation) return false;

    // 2-4. Only neighbours in the solved picture, close enough.
    Vector3 dS = first.startPosition - second.startPosition;
    dS.z = 0.0f;
    const float firstSize = first.size.Magnitude();
    // The solved distance is counted in diagonals of first: with a size of 3 by 4 and no depth, an
    // offset of 3 gives 0.6. The flag skips this test but not the neighbour test below.
    if (!ignoreValidationAllowedDistance && dS.Magnitude() / firstSize > board.allowedDistance) return false;
    // Each axis is tested alone. For pieces 2 wide and 2 high the limit is 2.2 on both, so
    // diagonal neighbours at (2, 2) pass too.
    if (std::fabs(dS.x) > NeighbourSlack * (first.size.x + second.size.x) / 2.0f ||
        std::fabs(dS.y) > NeighbourSlack * (first.size.y + second.size.y) / 2.0f) {
        return false;
    }

    // 5-6. Take the other side's rotation.
    const Vector3 p1 = first.renderer ? first.renderer->GetTransform().Position() : first.pieceTransform->Position();
    const Vector3 p2 = second.renderer ? second.renderer->GetTransform().Position() : second.pieceTransform->Position();
    Transform& t1 = GetGroupObjectIfPossible(first.pieceTransform->GetGameObject()).GetTransform();
    Transform& t2 = GetGroupObjectIfPossible(second.pieceTransform->GetGameObject()).GetTransform();
    // t1 is the whole group when first is grouped. Its rotation is kept to undo the turn if the
    // fit check fails.
    const Quaternion savedRotation = t1.LocalRotation();
    t1.SetLocalRotation(t2.LocalRotation());

    // 7. The solved offset turned by the shared rotation.
    GameObject& temp = board.GetGameObject().GetScene().CreateGameObject("_TempObject");
    temp.GetTransform().SetPosition({dS.x, dS.y, 0.0f});
    // The angle is read after first has taken second's rotation; an offset of (2, 0) at 90 degrees
    // becomes (0, 2).
    temp.GetTransform().RotateAround(Vector3::Zero(), Vector3::Forward(), first.pieceTransform->EulerAngles().z);
    const Vector3 r = temp.GetTransform().Position();
    Destroy(temp);

    // 8. Do they lie (nearly) as in the picture?
    if (!ignoreValidationAllowRotationLimit) {
        const float e = LengthXY((p1 - p2) - dS) / firstSize;
        if (e > board.allowedDistance) {
            t1.SetLocalRotation(savedRotation);
            return false;
        }
    }

    // 9. Move first (and everything grouped with it) to fit exactly.
    const Vector3 delta = r - (first.pieceTransform->Position() - second.pieceTransform->Position());
    const Vector3 local = t1.LocalPosition();
    t1.SetLocalPosition({local.x + delta.x, local.y + delta.y, local.z});
    return true;
}

bool PuzzlePieceGroup::MergeGroupsOrPieces(const PuzzlePiecePtr& first, const PuzzlePiecePtr& second,
                                           PuzzleController& board, bool ignoreDistance, bool ignoreFit,
                                           bool setPosition, Vector3 position, bool setRotation, Quaternion rotation) {
    if (!first || !second || !first->pieceTransform || !second->pieceTransform) return false;
    GameObject& g1 = GetGroupObjectIfPossible(first->pieceTransform->GetGameObject());
    GameObject& g2 = GetGroupObjectIfPossible(second->pieceTransform->GetGameObject());
    if (&g1 == &g2) return false;
    PuzzlePieceGroup* group1 = g1.GetComponent<PuzzlePieceGroup>();
    PuzzlePieceGroup* group2 = g2.GetComponent<PuzzlePieceGroup>();

    if (group1 == nullptr && group2 == nullptr) {
        // Clamping comes first so that no group object is created for a pair that does not fit,
        // and centring then works from the fitted poses.
        if (!TryClampPieces(*first, *second, board, ignoreDistance, ignoreFit)) return false;
        GameObject& object = board.GetGameObject().GetScene().CreateGameObject(ObjectName, &board.GetTransform());
        auto& group = object.AddComponent<PuzzlePieceGroup>();
        group.AddNewPiece(first);
        group.AddNewPiece(second);
        group.RecalculateCenterAndTransformGroup();
        ApplyOptionalPose(object.GetTransform(), setPosition, position, setRotation, rotation);
        return true;
    }

    if (group1 != nullptr && group2 != nullptr) {
        for (const PuzzlePiecePtr& a : group1->puzzlePieces) {
            for (const PuzzlePiecePtr& b : group2->puzzlePieces) {
                if (!TryClampPieces(*a, *b, board, ignoreDistance, ignoreFit)) continue;
                // group1 has already been moved to fit, so these members join where they lie.
                // Adding may reallocate the list that a refers into, so a must not be used
                // afterwards.
                for (const PuzzlePiecePtr& member : group2->puzzlePieces) group1->AddNewPiece(member);
                group1->RecalculateCenterAndTransformGroup();
                group2->puzzlePieces.clear();
                // Centring has re-parented the members, so they do not go with their old group
                // object. The loops must end here, as the list being walked was just cleared.
                Destroy(g2);
                ApplyOptionalPose(g1.GetTransform(), setPosition, position, setRotation, rotation);
                return true;
            }
        }
        return false;
    }

    // One loose piece and one group: the loose piece is the one that moves.
    const PuzzlePiecePtr& loose = group1 == nullptr ? first : second;
    PuzzlePieceGroup& group = group1 != nullptr ? *group1 : *group2;
    for (const PuzzlePiecePtr& p : group.puzzlePieces) {
        // The loose piece is passed as first even when it came in as second, because clamping
        // moves its first argument.
        if (!TryClampPieces(*loose, *p, board, ignoreDistance, ignoreFit)) continue;
        group.AddNewPiece(loose);
        group.RecalculateCenterAndTransformGroup();
        ApplyOptionalPose(group.GetTransform(), setPosition, position, setRotation, rotation);
        return true;
    }
    return false;
}

}  // namespace jigsaw
