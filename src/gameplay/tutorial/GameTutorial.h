// The guided first puzzle, driven by the game controller. TutorialFull: the player places five chosen
// pieces from the tray; TutorialLight: thirteen of sixteen pieces start placed and the player places
// the other three. A translucent ghost of the next piece pulses at its place, and a finger moves from
// the piece's slot in the tray to that place every few seconds until the player holds a piece.
#pragma once

#include <array>
#include <map>
#include <span>

#include "board/PuzzlePiece.h"
#include "core/PuzzleGameState.h"
#include "platform/core/Vector3.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace jigsaw {

class IPiecesTray;
class PuzzleController;

class GameTutorial : public Component {
public:
    static constexpr std::array<int, 13> _tutorialLightPieces{0, 1, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    static constexpr std::array<int, 3> _tutorialLightNotFinishedPieces{2, 5, 6};
    static constexpr std::array<int, 5> _tutorialFullNotFinishedPieces{2, 3, 5, 6, 7};
    static constexpr float GhostAlpha = 0.313f;
    static constexpr int GhostSortingOrder = 1003;
    // Seconds between two demonstrations.
    static constexpr float DemonstrationPeriod = 3.8f;

    static bool IsTutorialState(PuzzleGameState state) {
        return state == PuzzleGameState::TutorialFull || state == PuzzleGameState::TutorialLight;
    }

    // Scene settings.
    Ref<SpriteRenderer> finger;
    Vector3 _offsetTutorialPiece{0.25f, -2.0f, 0.0f};
    Vector3 _fingerScaleMax{0.5f, 0.5f, 0.5f};
    Vector3 _fingerScaleMin{0.7f, 0.7f, 0.7f};
    Vector3 _scale1{0.7f, 0.7f, 0.7f};
    Vector3 _scale2{1.0f, 1.0f, 1.0f};
    Vector3 _scale3{0.7f, 0.7f, 0.7f};
    Vector3 _scale4{0.5f, 0.5f, 0.5f};
    float _delay1Sec = 1.0f;

    // A new set-up of the board (also after a mode switch): the count starts again at 1.
    void ResetForSetup(PuzzleGameState state);
    bool IsTutorial() const { return IsTutorialState(_state); }
    bool IsTutorialFinished() const { return _isTutorialFinished; }
    bool IsTutorialInit() const { return _isTutorialInit; }
    PuzzleGameState State() const { return _state; }
    // The pieces the player places, in order.
    std::span<const int> NotFinishedPieces() const;

    // tray: the component that implements IPiecesTray, or null.
    void CreateTutorialHelpPuzzles(PuzzleController& board, Component* tray);
    // The demonstration timer, once a frame.
    void Tick(float deltaTime);
    void OnPieceGrab(int index);
    void TutorialReleasePiece();
    // Counts a placed piece; true when it was the last one of the tutorial.
    bool TutorialReturnPiece();
    void TutorialDropPiece(PuzzlePiece& piece);
    void MoveFinger();

    SpriteRenderer* Ghost(int index) const;
    SpriteRenderer* PulsingGhost() const { return _tutorialPieceRenderer.Get(); }
    SpriteRenderer* FingerHoldPiece() const { return _fingerHoldPiece.Get(); }
    int PieceTutorialIndex() const { return _pieceTutorialIndex; }
    int PieceCountReturn() const { return _pieceCountReturn; }
    float DemonstrationTimer() const { return _timer; }

protected:
    void OnDisable() override;

private:
    void Finish();
    void ScaleAnimation(SpriteRenderer& ghost);
    void StopScaleAnimation();
    void KillFingerTweens();
    Tween FadeIn(SpriteRenderer& sprite, float alpha);
    void DestroyHelpers();
    IPiecesTray* Tray() const;

    PuzzleGameState _state = PuzzleGameState::None;
    Ref<PuzzleController> _board;
    Ref<Component> _trayComponent;  // implements IPiecesTray
    Ref<SpriteRenderer> _fingerHoldPiece;
    std::map<int, Ref<SpriteRenderer>> _tutorialHelpPieces;
    Ref<SpriteRenderer> _tutorialPieceRenderer;
    Tween _scaleAnimation;
    Tween _fingerAnimation1, _fingerAnimation2, _fingerAnimation3;
    Tween _fingerScaleAnimation;
    Tween _tutorialPieceCoroutine;
    int _pieceCountReturn = 1;
    float _timer = 0.5f;
    bool _isTutorialFinished = false;
    bool _isHoldPiece = false;
    int _holdPieceIndex = -1;
    Vector3 _destinationTutorialPiecePosition;
    Vector3 _startTutorialPiecePosition;
    int _pieceTutorialIndex = -1;
    bool _isTutorialInit = false;
};

}  // namespace jigsaw
