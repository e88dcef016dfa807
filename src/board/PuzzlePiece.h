// One piece of a board: its scene object, where it belongs (solved position and rotation, kept in the
// board root's space), how big it is, how it is drawn, and the moves and glow that bring it home.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "board/DecomposeSides.h"
#include "board/PuzzleElement.h"
#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskHandle.h"
#include "platform/tween/Tween.h"

namespace jigsaw {

class PuzzlePiece : public std::enable_shared_from_this<PuzzlePiece> {
public:
    static constexpr std::string_view SHADER_PROPERTY_HIGLIGHT_COLOR = "_HiglightColor";
    static constexpr std::string_view SHADER_PROPERTY_SHADOW_COLOR = "_ShadowColor";
    static constexpr std::string_view SHADER_PROPERTY_GLOW = "_Glow";
    static constexpr std::string_view SHADER_PROPERTY_RUN_HIGHLIGHT = "_RunHighlight";

    static constexpr int BoardOrder = 1004;
    static constexpr int DragOrder = 1504;

    // pieceTransform lies directly under the board root (its parent is taken as the root).
    PuzzlePiece(Transform& pieceTransform, MaterialPtr assembledMaterial, int pieceIndex, bool isSpecialPiece);

    int x = 0;  // row
    int y = 0;  // column
    Ref<Transform> pieceTransform;
    Vector3 startPosition;
    Quaternion startRotation;
    // Destination of the last move, in the board root's space.
    Vector3 targetPosition;
    Ref<SpriteRenderer> renderer;
    Vector3 size;
    PuzzleElementPtr PuzzleElement;
    MaterialPtr materialAssembled;
    MaterialPtr materialDefault;
    Tween tweenReturnAnimationStart;
    Tween tweenReturnAnimationEnd;  // the pending delayed call, then the tween back
    Color _originalHighlightColor;
    Color _originalShadowColor;
    int pieceIndex = 0;
    bool IsSpecialPiece = false;
    jigsaw::DecomposeSides DecomposeSides = jigsaw::DecomposeSides::None;
    Ref<SpriteRenderer> SpriteRender;
    int ListOrder = 0;
    int PuzzleOrder = 0;
    // The board root the solved position is relative to.
    Ref<Transform> boardRoot;
    // The running move, if any: a new move replaces it rather than fighting it.
    TaskHandle moveTask;

    void GetXY();
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color color);
    void SetSpecialPieceBoardColor();
    void SetOriginalBoardColor();

    Rect ToRect() const;
    Vector3 CenterTexture() const;
    Vector3 GetPieceCenterOffset() const;
    Bounds GetBounds() const;
    // The renderer's bounds on the board's plane: the same box as GetBounds on x and y, found with fewer
    // memory hops, since the pointer search and the drop test run over every loose piece.
    struct PlaneBox {
        float minX, maxX, minY, maxY;
        bool Contains(float x, float y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
        bool Overlaps(const PlaneBox& o) const {
            return minX <= o.maxX && maxX >= o.minX && minY <= o.maxY && maxY >= o.minY;
        }
    };
    PlaneBox GetPlaneBox(const SpriteRenderer& r) const;
    bool ContainsOnPlane(const SpriteRenderer& r, float x, float y) const { return GetPlaneBox(r).Contains(x, y); }

    void Enable(bool flag);
    void SetActive(bool flag);
    bool IsActive() const;

    int SortingOrder() const;
    void SetSortingOrder(int order);
    void SetDragOrder() { SetSortingOrder(DragOrder); }
    void SetReleaseOrder(int piecesCount) { SetSortingOrder(BoardOrder + piecesCount); }
    void OrderForBorder();
    void InitOrderForBorder() { OrderForBorder(); }

    // A placed piece lies flat in the picture: its drop shadow goes, and comes back when it is taken out.
    void Assemble();
    void Disassemble();
    void BorderBack();
    bool IsAssemble() const;

    // The solved position in world space, and a world or root-space point in the root's space.
    Vector3 StartWorldPosition() const;
    Vector3 ToBoardSpace(Vector3 position, bool inLocalSpace) const;

    // Smooth move toward target (world, or the parent's space when inLocalSpace); ends exactly on it and
    // assembles the piece when that is its solved place. Started by the board, which owns the task.
    Task<> Move(Vector3 target, bool inLocalSpace, float movementTime, std::function<void()> callback);
    // The placement glow.
    void PlayReturnAnimation();

private:
    Transform* Parent() const;

    // The sprite's local rectangle, read again whenever the renderer shows another sprite.
    mutable const Sprite* _rectSprite = nullptr;
    mutable Rect _localRect;
};

using PuzzlePiecePtr = std::shared_ptr<PuzzlePiece>;

}  // namespace jigsaw
