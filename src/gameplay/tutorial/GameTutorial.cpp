/*
 * Shows the player how to carry a tray piece to its place. CreateTutorialHelpPuzzles makes an
 * invisible ghost for each unfinished piece, and Tick then counts down to MoveFinger, which moves
 * a hand from the piece's slot to its ghost. Grabbing a piece replaces the travelling hand with a
 * pulsing one over the ghost; releasing it restarts the countdown. TutorialReturnPiece counts
 * returned pieces and ends the demonstrations. ResetForSetup has to set the state before the
 * helpers are created, because the state selects the list of pieces.
 */
#include "gameplay/tutorial/GameTutorial.h"

#include <algorithm>

#include "board/PuzzleController.h"
#include "gameplay/controller/IPiecesTray.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace jigsaw {

namespace {

constexpr float kFadeSeconds = 0.2f;
constexpr float kFingerStepSeconds = 0.8f;
constexpr float kGhostPulseSeconds = 0.5f;
constexpr float kAfterReleaseSeconds = 1.0f;
// Seconds from set-up to the first demonstration; later ones are DemonstrationPeriod apart, or
// kAfterReleaseSeconds after a release.
constexpr float kFirstDemonstration = 0.5f;

bool Contains(std::span<const int> list, int index) { return std::find(list.begin(), list.end(), index) != list.end(); }

Color Clear() { return {1.0f, 1.0f, 1.0f, 0.0f}; }

}  // namespace

std::span<const int> GameTutorial::NotFinishedPieces() const {
    if (_state == PuzzleGameState::TutorialFull) return _tutorialFullNotFinishedPieces;
    if (_state == PuzzleGameState::TutorialLight) return _tutorialLightNotFinishedPieces;
    return {};
}

IPiecesTray* GameTutorial::Tray() const {
    // Looked up at each use, so a tray that is gone or lacks the interface gives null and callers
    // go without it.
    return _trayComponent ? dynamic_cast<IPiecesTray*>(_trayComponent.Get()) : nullptr;
}

void GameTutorial::ResetForSetup(PuzzleGameState state) {
    _state = state;
    // Counts from 1, which TutorialReturnPiece's limits and Finish's log line both allow for.
    _pieceCountReturn = 1;
}

void GameTutorial::OnDisable() {
    KillFingerTweens();
    _fingerScaleAnimation.Kill();
    _scaleAnimation.Kill();
}

// Kills the tweens before destroying the objects they drive, and clears the references so that a
// new set-up starts with none.
void GameTutorial::DestroyHelpers() {
    KillFingerTweens();
    _fingerScaleAnimation.Kill();
    _scaleAnimation.Kill();
    for (auto& [index, ghost] : _tutorialHelpPieces)
        if (ghost) Destroy(ghost->GetGameObject());
    _tutorialHelpPieces.clear();
    if (_fingerHoldPiece) Destroy(_fingerHoldPiece->GetGameObject());
    _fingerHoldPiece = nullptr;
    _tutorialPieceRenderer = nullptr;
}

void GameTutorial::CreateTutorialHelpPuzzles(PuzzleController& board, Component* tray) {
    _board = &board;
    _trayComponent = tray;
    // Board and tray are remembered even outside a tutorial, but no helpers are made then.
    if (!IsTutorial()) return;
    // A second set-up in the same scene builds its helpers afresh.
    DestroyHelpers();
    Scene& scene = GetGameObject().GetScene();
    if (finger) {
        GameObject& hold = scene.Instantiate(finger->GetGameObject());
        hold.SetName("TutorialFingerHoldPiece");
        hold.SetActive(false);
        hold.GetTransform().SetLocalScale(_scale3);
        _fingerHoldPiece = hold.GetComponent<SpriteRenderer>();
        const float period = _state == PuzzleGameState::TutorialFull ? 0.3f : 0.7f;
        // Back and forth between the two scales for ever.
        _fingerScaleAnimation = Tweens::Scale(hold.GetTransform(), _scale4, period).SetLoops(-1, LoopType::Yoyo).SetTarget(hold);
    }
    for (int index : NotFinishedPieces()) {
        // Skips listed pieces this board does not have; they get no ghost, and Ghost returns null
        // for them.
        if (index < 0 || index >= static_cast<int>(board.pieces.size())) continue;
        const PuzzlePiece& piece = *board.pieces[static_cast<size_t>(index)];
        if (!piece.renderer) continue;
        GameObject& go = scene.CreateGameObject("TutorialPiece_" + std::to_string(index));
        // The ghost marks the target: MoveFinger and OnPieceGrab read the destination from its
        // position.
        go.GetTransform().SetPosition(piece.StartWorldPosition());
        go.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        auto& ghost = go.AddComponent<SpriteRenderer>();
        ghost.SetSprite(piece.renderer->GetSprite());
        if (piece.renderer->SharedMaterial()) ghost.SetSharedMaterial(piece.renderer->SharedMaterial());
        ghost.SetSortingOrder(GhostSortingOrder);
        // Active but fully transparent until ScaleAnimation fades it in.
        ghost.SetColor(Clear());
        _tutorialHelpPieces[index] = &ghost;
    }
    _timer = kFirstDemonstration;
    _isTutorialFinished = false;
    _isHoldPiece = false;
    _pieceTutorialIndex = -1;
    // Tick does nothing until this is set, so it comes after the helpers and the counters are
    // ready.
    _isTutorialInit = true;
}

SpriteRenderer* GameTutorial::Ghost(int index) const {
    const auto it = _tutorialHelpPieces.find(index);
    return it == _tutorialHelpPieces.end() ? nullptr : it->second.Get();
}

// Counts down and starts a demonstration once the timer drops below zero. The timer is reset even
// if MoveFinger found nothing to show, so the next attempt waits a full period.
void GameTutorial::Tick(float deltaTime) {
    if (!_isTutorialInit || _isTutorialFinished || !IsTutorial()) return;
    _timer -= deltaTime;
    if (_timer >= 0.0f) return;
    MoveFinger();
    _timer = DemonstrationPeriod;
}

void GameTutorial::MoveFinger() {
    if (!finger) return;
    Transform& hand = finger->GetTransform();
    hand.SetLocalScale(_fingerScaleMax);
    // No demonstration runs while the player holds a piece; OnPieceGrab has its own hand for that.
    if (_isHoldPiece) return;
    if (IPiecesTray* tray = Tray()) {
        for (const IPiecesTray::Slot& slot : tray->SlotsInOrder()) {
            // The search ends at the first empty slot, so pieces behind it are not considered.
            if (slot.piece == nullptr) break;
            if (!Contains(NotFinishedPieces(), slot.piece->pieceIndex)) continue;
            _startTutorialPiecePosition = slot.position;
            _pieceTutorialIndex = slot.piece->pieceIndex;
            if (SpriteRenderer* ghost = Ghost(_pieceTutorialIndex)) {
                // Drops a pulse still waiting from an earlier demonstration, so that only the
                // latest one starts.
                _tutorialPieceCoroutine.Kill();
                // The call runs a while later, when this component or the ghost may be gone; the
                // references let it check.
                const Ref<GameTutorial> self(this);
                const Ref<SpriteRenderer> target(ghost);
                _tutorialPieceCoroutine = Tweens::DelayedCall(_delay1Sec, [self, target] {
                    if (self && target) self->ScaleAnimation(*target);
                });
            }
            break;
        }
    }
    // Still -1 if no listed piece has ever been found. Otherwise, when this search found none, the
    // previous piece and start position are used again.
    if (_pieceTutorialIndex == -1) return;
    if (SpriteRenderer* ghost = Ghost(_pieceTutorialIndex)) _destinationTutorialPiecePosition = ghost->GetTransform().Position();
    // Steps left from the last demonstration would pull the same hand about together with the new
    // ones.
    KillFingerTweens();
    hand.SetPosition(_startTutorialPiecePosition + _offsetTutorialPiece);
    FadeIn(*finger, GhostAlpha);
    GameObject& go = finger->GetGameObject();
    const Ref<GameObject> handObject(&go);
    // Three steps in a row, started together but delayed: shrink from 0 to 0.8 s, travel from 0.8
    // to 1.6 s, grow from 1.6 to 2.4 s. The hand is then switched off until FadeIn shows it again.
    _fingerAnimation1 = Tweens::Scale(hand, _fingerScaleMin, kFingerStepSeconds).SetTarget(go);
    _fingerAnimation2 = Tweens::Move(hand, _destinationTutorialPiecePosition + _offsetTutorialPiece, kFingerStepSeconds)
                            .SetDelay(kFingerStepSeconds)
                            .SetTarget(go);
    _fingerAnimation3 = Tweens::Scale(hand, _fingerScaleMax, kFingerStepSeconds)
                            .SetDelay(2 * kFingerStepSeconds)
                            .SetTarget(go)
                            .OnComplete([handObject] {
                                if (handObject) handObject->SetActive(false);
                            });
}

void GameTutorial::KillFingerTweens() {
    _fingerAnimation1.Kill();
    _fingerAnimation2.Kill();
    _fingerAnimation3.Kill();
}

// The held state is recorded before the tutorial checks, so it is right in every game state. The
// rest needs a ghost: grabbing a piece that is not in the tutorial list leaves the hand and pulse
// as they are.
void GameTutorial::OnPieceGrab(int index) {
    _isHoldPiece = true;
    _holdPieceIndex = index;
    if (!IsTutorial() || _isTutorialFinished) return;
    SpriteRenderer* ghost = Ghost(index);
    if (ghost == nullptr) return;
    // Another piece's ghost may be pulsing from a demonstration; only one pulses at a time.
    if (_tutorialPieceRenderer && _tutorialPieceRenderer.Get() != ghost) StopScaleAnimation();
    // Otherwise a delayed pulse for the demonstrated piece could take over from the held piece's
    // ghost.
    _tutorialPieceCoroutine.Kill();
    KillFingerTweens();
    _destinationTutorialPiecePosition = ghost->GetTransform().Position() + _offsetTutorialPiece;
    if (_fingerHoldPiece) {
        _fingerHoldPiece->GetTransform().SetPosition(_destinationTutorialPiecePosition);
        FadeIn(*_fingerHoldPiece, GhostAlpha);
    }
    if (finger) finger->GetGameObject().SetActive(false);
    ScaleAnimation(*ghost);
}

// Also when the piece was dropped: the player holds nothing any more, so the demonstration comes back.
void GameTutorial::TutorialReleasePiece() {
    _isHoldPiece = false;
    _holdPieceIndex = -1;
    if (!IsTutorial()) return;
    if (_fingerHoldPiece) _fingerHoldPiece->GetGameObject().SetActive(false);
    // Replaces whatever was left of the countdown, so the hand returns one second after the
    // release.
    _timer = kAfterReleaseSeconds;
    StopScaleAnimation();
}

// The count is tested before it is raised. Starting at 1, the light tutorial ends on the third
// call (3 > 2) and the full one on the fifth (5 > 4). Returns true on that call alone, since later
// ones stop at the finished flag.
bool GameTutorial::TutorialReturnPiece() {
    if (!IsTutorial() || _isTutorialFinished) return false;
    bool finished = false;
    if (_state == PuzzleGameState::TutorialLight) finished = _pieceCountReturn > 2;
    else if (_state == PuzzleGameState::TutorialFull) finished = _pieceCountReturn > 4;
    ++_pieceCountReturn;
    if (finished) Finish();
    return finished;
}

// Setting the flag stops Tick, grabs and further returns; the rest clears what is still on screen
// or waiting to start.
void GameTutorial::Finish() {
    _isTutorialFinished = true;
    _tutorialPieceCoroutine.Kill();
    KillFingerTweens();
    StopScaleAnimation();
    if (finger) finger->GetGameObject().SetActive(false);
    if (_fingerHoldPiece) _fingerHoldPiece->GetGameObject().SetActive(false);
    Log::Info("GameTutorial: finished after {} pieces", _pieceCountReturn - 1);
}

void GameTutorial::TutorialDropPiece(PuzzlePiece& piece) {
    if (!IsTutorial() || _isTutorialFinished) return;
    // The piece goes back to the tray before the release restarts the countdown, so the next
    // demonstration can find it there.
    if (IPiecesTray* tray = Tray(); tray != nullptr && _board) tray->PushTutorialPiece(*_board, piece);
    TutorialReleasePiece();
}

void GameTutorial::ScaleAnimation(SpriteRenderer& ghost) {
    // A ghost that already pulses is left alone; starting again would reset it to transparent and
    // make it flicker.
    if (_tutorialPieceRenderer.Get() == &ghost) return;
    FadeIn(ghost, GhostAlpha);
    Transform& t = ghost.GetTransform();
    _scaleAnimation.Kill();
    t.SetLocalScale(_scale2);
    _scaleAnimation = Tweens::Scale(t, _scale1, kGhostPulseSeconds).SetLoops(-1, LoopType::Yoyo).SetTarget(ghost.GetGameObject());
    _tutorialPieceRenderer = &ghost;
}

void GameTutorial::StopScaleAnimation() {
    _scaleAnimation.Kill();
    if (!_tutorialPieceRenderer) return;
    SpriteRenderer& ghost = *_tutorialPieceRenderer;
    const Ref<SpriteRenderer> ref(&ghost);
    // The fade runs on after this method returns, so it holds a checked reference rather than the
    // ghost itself.
    Tweens::Color([ref] { return ref ? ref->GetColor() : Clear(); },
                  [ref](Color c) {
                      if (ref) ref->SetColor(c);
                  },
                  Clear(), kFadeSeconds)
        .SetTarget(ghost.GetGameObject());
    ghost.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Forgets the ghost at once, so the same one can be pulsed again by ScaleAnimation.
    _tutorialPieceRenderer = nullptr;
}

// Starts from transparent each time, whatever the sprite's colour was, and activates the object,
// which an earlier step may have switched off.
Tween GameTutorial::FadeIn(SpriteRenderer& sprite, float alpha) {
    sprite.SetColor(Clear());
    sprite.GetGameObject().SetActive(true);
    const Ref<SpriteRenderer> ref(&sprite);
    return Tweens::Color([ref] { return ref ? ref->GetColor() : Clear(); },
                         [ref](Color c) {
                             if (ref) ref->SetColor(c);
                         },
                         {1.0f, 1.0f, 1.0f, alpha}, kFadeSeconds)
        .SetTarget(sprite.GetGameObject());
}

}  // namespace jigsaw
