// The game controller's view of the field: where the heap lies, how the camera is fitted below the
// top bar (and above the tray), where a dropped piece may stay, and the room the adverts claim.
#include "gameplay/controller/GameController.h"

#include <algorithm>
#include <memory>

#include "board/PuzzleElement.h"
#include "platform/ads/overlay/AdOverlayPresenter.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace jigsaw {

// The heap lies in two bands above and below the board, inside what the fitted camera shows between
// the top bar and the banner strip, so every piece can be seen and reached without panning. When the
// bands would be thinner than a piece, or too small for the pieces to lie mostly side by side, the
// view widens (the board gets smaller on screen) until they fit.
void GameController::FitHeapToScreen() {
    _heapHalfHeight = 0.0f;
    if (fitToScreenAnchor == ScreenAnchor::None || !gameCamera || puzzle->pieces.empty()) return;
    const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    if (width <= 0.0f || height <= 0.0f) return;
    const float aspect = width / height;
    const float top = std::clamp(topBarScreenShare, 0.0f, 0.45f);
    const std::shared_ptr<AdOverlayPresenter> overlay = AdOverlayPresenter::Installed();
    const float banner = overlay ? overlay->BannerStripHeight() / 1920.0f : 0.0f;
    // How far a piece reaches from the point the scatter places, each way.
    float up = 0.0f, down = 0.0f, toLeft = 0.0f, toRight = 0.0f;
    Vector3 piece = Vector3::Zero();
    for (const PuzzlePiecePtr& p : puzzle->pieces) {
        if (!p->renderer || !p->pieceTransform) continue;
        const Bounds b = p->renderer->GetBounds();
        const Vector3 at = p->pieceTransform->Position();
        up = std::max(up, b.Max().y - at.y);
        down = std::max(down, at.y - b.Min().y);
        toLeft = std::max(toLeft, at.x - b.Min().x);
        toRight = std::max(toRight, b.Max().x - at.x);
        piece = {std::max(piece.x, p->size.x), std::max(piece.y, p->size.y), 0.0f};
    }
    // The camera will look at the board root's origin; the bands are laid out around it.
    const Bounds& board = puzzle->puzzleBounds;
    const float gap = 0.1f * piece.y, margin = 0.05f * piece.y;
    // The scatter nudges every piece by this much right and down.
    const float nudge = 2.0f * PuzzleElement::CommonOffset;
    const float offset = up + gap + nudge;  // keeps the lower band's pieces off the board
    // Pieces may overlap in a heap, but most of each should show.
    const float needed = 0.6f * static_cast<float>(puzzle->pieces.size()) * piece.x * piece.y;
    float half = board.size.x * height / (width * PuzzleController::ScreenWidthShare) * 0.5f;
    float band = 0.0f, left = 0.0f, right = 0.0f;
    for (int grow = 0; grow < 40; ++grow, half *= 1.05f) {
        const float bannerWorld = 2.0f * half * banner / (1.0f - top);
        const float above = half - margin - board.Max().y - offset + nudge - up;
        const float below = board.Min().y - offset + piece.y - nudge - down + half - bannerWorld - margin;
        band = std::min(above, below);
        const float halfWidth = half * aspect - margin;
        left = -halfWidth + toLeft - board.center.x - nudge;
        right = halfWidth + piece.x - toRight - board.center.x - nudge;
        if (band >= 1.1f * piece.y && right - left >= 1.1f * piece.x && 2.0f * band * (right - left) >= needed) break;
    }
    puzzle->verticalAreaOffset = {0.5f * (left + right), offset, puzzle->verticalAreaOffset.z};
    puzzle->verticalAreasSize = {right - left, band, puzzle->verticalAreasSize.z};
    _heapHalfHeight = half;
}

// The top bar covers the upper part of the screen: the view grows and moves up by that share, so the
// board and its loose pieces all lie below the bar. In List mode the loose pieces wait in the tray
// instead: along the bottom of a portrait window, where the view grows only as far as the board needs
// to fit between bar and tray; at the left edge of a landscape one, where the board fills what the
// tray, the bar and the banner leave, in the middle of it.
void GameController::FitBelowTopBar() {
    const float top = std::clamp(topBarScreenShare, 0.0f, 0.45f);
    const bool list = _gameMode == GameMode::List;
    const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    const bool side = list && width > 0.0f && height > 0.0f && TrayEdgeFor(Screen::Width(), Screen::Height()) == TrayEdge::Left;
    const float aspect = side ? width / height : 1.0f;
    float bottom = list ? std::clamp(trayScreenShare, 0.0f, 0.45f) : 0.0f;
    float left = 0.0f;
    if (side) {
        const std::shared_ptr<AdOverlayPresenter> overlay = AdOverlayPresenter::Installed();
        bottom = overlay ? std::clamp(overlay->BannerStripHeight() / 1920.0f, 0.0f, 0.45f) : 0.0f;
        // The canvas is matched by the window's height here: 1920 units from bottom to top.
        left = std::clamp(trayThickness / (1920.0f * aspect), 0.0f, 0.45f);
    }
    if ((top <= 0.0f && bottom <= 0.0f && left <= 0.0f) || !gameCamera) return;
    Transform& t = gameCamera->GetTransform();
    Vector3 p = t.Position();
    float size = gameCamera->OrthographicSize() / (1.0f - top);
    if (list && puzzle && !puzzle->pieces.empty()) {
        // Centred on the solved picture as it lies now, with a little air around it.
        constexpr float Margin = 1.04f;
        const Bounds solved = puzzle->SolvedBounds();
        const float tall = solved.size.y * 0.5f * Margin / (1.0f - top - bottom);
        size = side ? std::max(tall, solved.size.x * 0.5f * Margin / (aspect * (1.0f - left)))
                    : std::max(gameCamera->OrthographicSize(), tall);
        p = {solved.center.x, solved.center.y, p.z};
    }
    gameCamera->SetOrthographicSize(size);
    t.SetPosition({p.x - size * aspect * left, p.y + size * (top - bottom), p.z});
}

void GameController::FitCameraToScreen() {
    if (_fittedWidth == 0) _unfittedCameraPosition = gameCamera->GetTransform().Position();
    else gameCamera->GetTransform().SetPosition(_unfittedCameraPosition);
    _fittedWidth = Screen::Width();
    _fittedHeight = Screen::Height();
    puzzle->FitToScreen(*gameCamera, fitToScreenAnchor);
    if (_gameMode == GameMode::Heap && _heapHalfHeight > gameCamera->OrthographicSize()) gameCamera->SetOrthographicSize(_heapHalfHeight);
    FitBelowTopBar();
    if (_cameraController) _cameraController->ReInit();
}

// The player's zoom and pan were chosen for the old shape; the fit starts over for the new one.
void GameController::RefitWhenResized() {
    if (_fittedWidth == 0 || (Screen::Width() == _fittedWidth && Screen::Height() == _fittedHeight)) return;
    if (puzzle->GetCurrentPiece() != nullptr || fitToScreenAnchor == ScreenAnchor::None) return;
    Log::Info("GameController: the window is now {} x {}, the camera is fitted again", Screen::Width(), Screen::Height());
    if (_gameMode == GameMode::Heap) FitHeapToScreen();
    FitCameraToScreen();
}

void GameController::FrameFinishedPicture() {
    if (!gameCamera || !puzzle || puzzle->pieces.empty()) return;
    if (IPiecesTray* tray = Tray()) tray->SetActive(false);
    // The player's zoom and pan no longer matter, and the camera controller would pull the view back.
    if (_cameraController) _cameraController->SetEnabled(false);
    constexpr float Margin = 1.06f;
    constexpr float Duration = 0.5f;
    const float top = std::clamp(topBarScreenShare, 0.0f, 0.45f);
    const float aspect = std::max(gameCamera->Aspect(), 0.01f);
    const Bounds solved = puzzle->SolvedBounds();
    const float size = std::max(solved.size.y * 0.5f * Margin / (1.0f - top), solved.size.x * 0.5f * Margin / aspect);
    Transform& t = gameCamera->GetTransform();
    Tweens::Kill(t);
    Tweens::Move(t, {solved.center.x, solved.center.y + size * top, t.Position().z}, Duration);
    Ref<Camera> camera = gameCamera;
    Tweens::Float([camera] { return camera ? camera->OrthographicSize() : 0.0f; },
                  [camera](float value) {
                      if (camera) camera->SetOrthographicSize(value);
                  },
                  size, Duration)
        .SetTarget(*gameCamera);
}

Rect GameController::ReachableArea() const {
    if (!gameCamera) return {};
    float size = gameCamera->OrthographicSize();
    Vector3 centre = gameCamera->GetTransform().Position();
    Vector2 pan{0.0f, 0.0f};
    if (_cameraController) {
        const CurrenSettings& s = _cameraController->CurrentSettings();
        size = std::max(size, _cameraController->InitialZoom() + s.zoomLimit.x);
        centre = _cameraController->InitialPosition();
        pan = s.maxPanLimit;
    }
    const float halfH = size + pan.y;
    const float halfW = size * gameCamera->Aspect() + pan.x;
    return {centre.x - halfW, centre.y - halfH, 2.0f * halfW, 2.0f * halfH};
}

// A piece dropped where the camera can never pan to would be lost: it flies back to the nearest spot
// the player can still reach, with a margin of half a piece.
void GameController::KeepReachable(PuzzlePiece& piece) {
    if (!piece.pieceTransform || !piece.renderer) return;
    const Rect area = ReachableArea();
    if (area.width <= 0.0f || area.height <= 0.0f) return;
    // The middle of what the player sees must stay reachable, wherever the piece's pivot is.
    const Vector3 at = piece.renderer->GetBounds().center;
    const float margin = std::min(0.5f, std::min(area.width, area.height) / 4.0f);
    const Vector3 target{std::clamp(at.x, area.x + margin, area.x + area.width - margin),
                         std::clamp(at.y, area.y + margin, area.y + area.height - margin), at.z};
    if (target.x == at.x && target.y == at.y) return;
    Log::Info("GameController: {} was dropped out of reach and flies back", piece.pieceTransform->GetGameObject().Name());
    MoveWithGroup(piece, target - at);
}

// The group (if any) moves with its piece: the transform the board moves for a drop is moved.
void GameController::MoveWithGroup(PuzzlePiece& piece, Vector3 by) {
    Transform* parent = piece.pieceTransform->Parent();
    Transform& moved = parent != nullptr && parent != &puzzle->Root() ? *parent : *piece.pieceTransform;
    moved.SetPosition(moved.Position() + by);
}

// --- adverts ------------------------------------------------------------------------------------------

// A full-screen advert never appears under the player's finger: it waits until the piece is let go.
void GameController::HoldAdverts(bool hold) {
    if (hold == _advertsHeld) return;
    _advertsHeld = hold;
    if (const std::shared_ptr<AdOverlayPresenter> overlay = AdOverlayPresenter::Installed()) overlay->SetHoldSuspended(hold);
}

// The banner owns the bottom strip of the screen: a piece let go there comes up to sit above it.
void GameController::KeepAboveBanner(PuzzlePiece& piece) {
    const std::shared_ptr<AdOverlayPresenter> overlay = AdOverlayPresenter::Installed();
    if (!overlay || !gameCamera || !piece.renderer || !piece.pieceTransform) return;
    const float strip = overlay->BannerStripPixels();
    if (strip <= 0.0f) return;
    const float top = gameCamera->ScreenToWorldPoint({0.0f, strip, 0.0f}).y;
    const float bottom = piece.renderer->GetBounds().Min().y;
    if (bottom >= top) return;
    MoveWithGroup(piece, {0.0f, top - bottom, 0.0f});
}

}  // namespace jigsaw
