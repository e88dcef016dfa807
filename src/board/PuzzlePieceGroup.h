// Pieces joined on the board: a "_PieceGroup" object under the board root that the joined pieces are
// re-parented to, so that dragging one of them moves all. Also the rules for fitting two pieces or
// groups to each other (clamping) and joining them (merging).
#pragma once

#include <vector>

#include "board/PuzzlePiece.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class PuzzleController;

class PuzzlePieceGroup : public Component {
public:
    static constexpr const char* ObjectName = "_PieceGroup";
    static constexpr float MemberLocalZ = -0.0001f;

    std::vector<PuzzlePiecePtr> puzzlePieces;  // joining order
    Ref<Transform> thisTransform;

    // The group object of a grouped piece, else the object itself.
    static GameObject& GetGroupObjectIfPossible(GameObject& object);
    // The group a piece belongs to, or null for a loose piece.
    static PuzzlePieceGroup* GroupOf(const PuzzlePiece& piece);

    void AddNewPiece(const PuzzlePiecePtr& piece);
    void RecalculateCenterAndTransformGroup();

    static bool MergeGroupsOrPieces(const PuzzlePiecePtr& _puzzlePiece1, const PuzzlePiecePtr& _puzzlePiece2,
                                    PuzzleController& _puzzleController, bool ignoreValidationAllowedDistance,
                                    bool ignoreValidationAllowRotationLimit, bool overrideGroupGlobalPosition,
                                    Vector3 setNewGroupPosition, bool ovverideGroupLocalRotation,
                                    Quaternion setNewGroupRotation);
    static bool MergeGroupsOrPieces(const PuzzlePiecePtr& first, const PuzzlePiecePtr& second,
                                    PuzzleController& board) {
        return MergeGroupsOrPieces(first, second, board, false, false, false, Vector3::Zero(), false,
                                   Quaternion::Identity());
    }
    // Whether first fits second; if so first (with its group) is moved into the fitting pose.
    static bool TryClampPieces(PuzzlePiece& first, PuzzlePiece& second, PuzzleController& board,
                               bool ignoreValidationAllowedDistance, bool ignoreValidationAllowRotationLimit);

protected:
    void Awake() override;
};

}  // namespace jigsaw
