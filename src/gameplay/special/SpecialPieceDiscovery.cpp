/*
 * Starts the chain that follows a found special piece and supplies its second step.
 * ActiveSpecialPiece stores the templates, lights the piece, blocks input and starts a ray; when
 * the ray ends it calls ShowFlyingPiece, which launches the copy from the stored templates. Each
 * step has a fallback, so a missing ray or copy shortens the show but still leads to the
 * animation-finish event.
 */
#include "gameplay/special/SpecialPieceDiscovery.h"

#include "board/PuzzlePiece.h"
#include "core/EventDispatchController.h"
#include "gameplay/special/SpecialPiecePuzzle.h"
#include "gameplay/special/SpecialPieceRay.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/audio/MusicController.h"

namespace jigsaw {

namespace {

// Set at discovery, read by the steps that follow it.
struct Discovery {
    // One shared set for the whole program: each new discovery overwrites it, so ShowFlyingPiece
    // works with the latest one.
    Ref<GameObject> rayTemplate;
    Ref<GameObject> puzzleTemplate;
    Ref<Camera> camera;
    Ref<MusicController> music;
};
Discovery& Current() {
    static Discovery discovery;
    return discovery;
}

void RaiseAnimationFinish(PuzzlePiece& piece) {
    if (EventDispatchController* bus = EventDispatchController::Instance()) bus->DispatchOnSpecialPuzzleAnimationFinish(&piece);
}

}  // namespace

void SpecialPieceDiscovery::ActiveSpecialPiece(PuzzlePiece& piece, const Ref<GameObject>& rayTemplate,
                                                const Ref<GameObject>& puzzleTemplate, const Ref<Camera>& camera,
                                                const Ref<MusicController>& music) {
    Current() = {rayTemplate, puzzleTemplate, camera, music};
    piece.SetSpecialPieceBoardColor();
    if (!piece.IsSpecialPiece) return;
    if (!rayTemplate || !piece.pieceTransform) {
        // Without a ray the reward still comes, straight after the lit piece.
        Log::Warning("SpecialPieceController: no ray to show; the copy flies at once");
        // Does what the ray's Finish would do, in the same order: colours back first, then the
        // copy.
        piece.SetOriginalBoardColor();
        ShowFlyingPiece(piece);
        return;
    }
    // Input stays blocked beyond this function; SpecialPieceScreen lifts the block once it has
    // opened, and again on closing.
    if (EventDispatchController* bus = EventDispatchController::Instance()) bus->DispatchOnBlockInput(true);
    // The ray becomes a child of the piece, so it follows the piece and is scaled in the piece's
    // units.
    GameObject& ray = rayTemplate->GetScene().Instantiate(*rayTemplate, piece.pieceTransform.Get());
    ray.SetActive(true);
    if (auto* spin = ray.GetComponent<SpecialPieceRay>()) spin->Play(piece);
    if (music) music->PlaySoundSpecialPiece();
}

void SpecialPieceDiscovery::ShowFlyingPiece(PuzzlePiece& piece) {
    const Discovery& d = Current();
    if (!d.puzzleTemplate || !d.camera) {
        Log::Warning("SpecialPieceController: no flying piece to show; the reward opens at once");
        // The same two steps that end a real flight in SpecialPiecePuzzle, so listeners see no
        // difference.
        piece.OrderForBorder();
        RaiseAnimationFinish(piece);
        return;
    }
    GameObject& copy = d.puzzleTemplate->GetScene().Instantiate(*d.puzzleTemplate);
    copy.SetActive(true);
    if (auto* fly = copy.GetComponent<SpecialPiecePuzzle>()) fly->Play(piece, *d.camera);
}

}  // namespace jigsaw
