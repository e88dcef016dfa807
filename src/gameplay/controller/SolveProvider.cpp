#include "gameplay/controller/SolveProvider.h"

#include <algorithm>
#include <span>
#include <unordered_set>

#include "board/PuzzlePieceGroup.h"

#include "gameplay/controller/GameController.h"
#include "gameplay/tray/PuzzlePiecesListScreen.h"
#include "gameplay/tutorial/GameTutorial.h"
#include "platform/engine/ScriptRunner.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/events/UiRaycaster.h"

#include <fmt/format.h>

namespace jigsaw {

namespace {

// How far out of the strip a pull goes before it turns towards the piece's place, as a share of the
// screen's height: well clear of the strip, so the tray lets the piece go.
constexpr float PullClearance = 0.06f;
// Pieces closer than this share of the screen's length along the strip to its ends count as out of view.
constexpr float VisibleMargin = 0.02f;

Vector2 ScreenPoint(const Camera& camera, Vector3 world) {
    const Vector3 p = camera.WorldToScreenPoint(world);
    return {p.x, p.y};
}

// Where on a piece a press reaches the board: the point, not covered by a button of the UI (the booster
// button, the piece counter), where the piece or a piece on top of it lies; its middle first.
constexpr int kGrabSamples = 5;

bool Reachable(const Camera& camera, Vector3 world) {
    RaycastResult hit;
    return !UiRaycaster::Raycast(ScreenPoint(camera, world), hit);
}

Vector3 GrabSample(const Bounds& b, int i) {
    if (i < 0) return b.center;
    const float u = (i % kGrabSamples + 0.5f) / kGrabSamples - 0.5f, v = (i / kGrabSamples + 0.5f) / kGrabSamples - 0.5f;
    return b.center + Vector3{u * b.size.x, v * b.size.y, 0.0f};
}

// The piece the player would pick up by pressing an unplaced piece on the field: the topmost one under
// that point, so the drag really moves the piece it brings home.
PuzzlePiece* NextFieldPiece(PuzzleController& board, const Camera& camera, const std::unordered_set<const PuzzlePiece*>& inTray,
                            Vector3& grab) {
    for (int index : board.movedPieces) {
        PuzzlePiece& piece = *board.pieces[static_cast<size_t>(index)];
        if (piece.IsAssemble() || !piece.renderer || !piece.pieceTransform || inTray.contains(&piece)) continue;
        if (!piece.pieceTransform->GetGameObject().IsActiveInHierarchy()) continue;
        const Bounds b = piece.renderer->GetBounds();
        for (int i = -1; i < kGrabSamples * kGrabSamples; ++i) {
            grab = GrabSample(b, i);
            if (!Reachable(camera, grab)) continue;
            const int pointed = board.GetPointedPieceId(grab);
            if (pointed < 0) continue;
            PuzzlePiece* top = board.pieces[static_cast<size_t>(pointed)].get();
            if (top->IsAssemble() || inTray.contains(top)) continue;
            return top;
        }
    }
    return nullptr;
}

// The special piece goes first, so a scripted session meets its reward screen at a known step: the
// unplaced special piece, pressed where some part of it is on top. While other pieces cover it, the
// one on top of its middle goes home first.
PuzzlePiece* SpecialPiece(PuzzleController& board, const Camera& camera, const std::unordered_set<const PuzzlePiece*>& inTray,
                          Vector3& grab) {
    for (int index : board.movedPieces) {
        PuzzlePiece& piece = *board.pieces[static_cast<size_t>(index)];
        if (!piece.IsSpecialPiece || piece.IsAssemble() || !piece.renderer || !piece.pieceTransform || inTray.contains(&piece)) continue;
        if (!piece.pieceTransform->GetGameObject().IsActiveInHierarchy()) continue;
        const Bounds b = piece.renderer->GetBounds();
        for (int i = 0; i < kGrabSamples * kGrabSamples; ++i) {
            grab = GrabSample(b, i);
            if (Reachable(camera, grab) && board.GetPointedPieceId(grab) == index) return &piece;
        }
        grab = b.center;
        const int onTop = board.GetPointedPieceId(grab);
        if (onTop < 0 || !Reachable(camera, grab)) continue;
        PuzzlePiece* top = board.pieces[static_cast<size_t>(onTop)].get();
        if (!top->IsAssemble() && !inTray.contains(top)) return top;
    }
    return nullptr;
}

// The strip's rectangle on screen: left, right, bottom, top; and distances along it (from its left end
// along a row, from its top end down a column).
struct StripOnScreen {
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    bool column = false;

    float Along(Vector2 p) const { return column ? top - p.y : p.x - left; }
    float Length() const { return column ? top - bottom : right - left; }
    // The point at this distance along the strip's middle line.
    Vector2 At(float along) const {
        return column ? Vector2{(left + right) * 0.5f, top - along} : Vector2{left + along, (bottom + top) * 0.5f};
    }
};

StripOnScreen StripRect(const Camera& camera, const PuzzlePiecesListScrollView& view) {
    Vector3 corners[4];
    view.GetRectTransform().GetWorldCorners(corners);
    const Vector2 a = ScreenPoint(camera, corners[0]);
    const Vector2 b = ScreenPoint(camera, corners[2]);
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y), view.IsColumn()};
}

// A pull out of the tray: press on a shown slot's piece in view, go straight out of the strip towards
// the board (up from a row, right from a column; the tray lets a piece go once the pointer leaves it),
// then on to the place where the piece's middle belongs. When every shown piece is scrolled out of
// view, a slow drag along the strip scrolls first.
// preferred: the pieces to pull first when one of them is in view (a tutorial's pieces).
bool TrayDrag(const PuzzlePiecesListScreen& tray, const Camera& camera, std::span<const int> preferred, ScreenDrag& next) {
    const PuzzlePiecesListScrollView* view = tray.ScrollView();
    if (view == nullptr) return false;
    const StripOnScreen strip = StripRect(camera, *view);
    const float margin = VisibleMargin * static_cast<float>(strip.column ? Screen::Height() : Screen::Width());
    const auto inView = [&strip, margin](Vector2 at) {
        return strip.Along(at) >= margin && strip.Along(at) <= strip.Length() - margin;
    };
    bool anyShown = false, shownBeforeStart = false;
    const auto isPreferred = [preferred](const PuzzlePiece& piece) {
        return std::find(preferred.begin(), preferred.end(), piece.pieceIndex) != preferred.end();
    };
    bool anyPreferredInView = false;
    for (const auto& slot : view->Containers()) {
        PuzzlePiece* piece = slot && slot->IsActive() ? slot->GetPiece() : nullptr;
        if (piece == nullptr || !piece->renderer || !isPreferred(*piece)) continue;
        if (inView(ScreenPoint(camera, piece->renderer->GetBounds().center))) anyPreferredInView = true;
    }
    for (const auto& slot : view->Containers()) {
        if (!slot || !slot->IsActive()) continue;
        PuzzlePiece* piece = slot->GetPiece();
        if (piece == nullptr || !piece->renderer || !piece->pieceTransform) continue;
        const Vector3 centre = piece->renderer->GetBounds().center;
        const Vector2 from = ScreenPoint(camera, centre);
        if (!anyShown) shownBeforeStart = strip.Along(from) < margin;
        anyShown = true;
        if (!inView(from)) continue;
        if (anyPreferredInView && !isPreferred(*piece)) continue;
        // The board keeps the pointer's offset to the piece from the moment it leaves the tray.
        const Vector3 home = piece->StartWorldPosition() + piece->GetPieceCenterOffset();
        next.from = from;
        if (strip.column) next.via = {{strip.right + PullClearance * static_cast<float>(Screen::Height()), from.y}};
        else next.via = {{from.x, strip.top + PullClearance * static_cast<float>(Screen::Height())}};
        next.to = ScreenPoint(camera, home);
        next.seconds = 0.7f;
        next.placesPiece = true;
        return true;
    }
    if (!anyShown) return false;
    // Slow enough never to count as a swipe, and along the strip's middle, so nothing is pulled.
    const Vector2 a = strip.At(0.25f * strip.Length()), b = strip.At(0.75f * strip.Length());
    next.from = shownBeforeStart ? a : b;
    next.to = shownBeforeStart ? b : a;
    next.via.clear();
    next.seconds = 0.6f;
    next.placesPiece = false;
    return true;
}

}  // namespace

void SolveProvider::Install(GameController& controller) {
    Ref<GameController> game(&controller);
    ScriptRunner::SetSolveProvider([game](ScreenDrag& next, std::string& error) {
        if (!game || !game->puzzle || !game->gameCamera) {
            error = "no puzzle board in this scene";
            return false;
        }
        PuzzleController& board = *game->puzzle;
        const Camera& camera = *game->gameCamera;
        std::unordered_set<const PuzzlePiece*> inTray;
        if (game->UsePuzzlePiecesList()) {
            if (const auto* tray = dynamic_cast<const PuzzlePiecesListScreen*>(game->PiecesTray())) {
                for (const PuzzlePiecePtr& piece : tray->GetCapturedPieces()) inTray.insert(piece.get());
                const GameTutorial* tutorial = game->IsTutorialRunning() ? game->Tutorial() : nullptr;
                const std::span<const int> preferred = tutorial ? tutorial->NotFinishedPieces() : std::span<const int>{};
                if (TrayDrag(*tray, camera, preferred, next)) return true;
            }
        }
        Vector3 grab;
        PuzzlePiece* piece = SpecialPiece(board, camera, inTray, grab);
        if (piece == nullptr) piece = NextFieldPiece(board, camera, inTray, grab);
        if (piece == nullptr) {
            error = fmt::format("no unplaced piece on the field or in view in the tray ({} of {} pieces away from home)",
                                board.movedPieces.size(), board.pieces.size());
            return false;
        }
        // Move the grab point by the way from where the piece lies to its place.
        const Vector3 way = piece->StartWorldPosition() - piece->pieceTransform->Position();
        next.from = ScreenPoint(camera, grab);
        next.via.clear();
        next.to = ScreenPoint(camera, grab + way);
        next.seconds = 0.3f;
        next.placesPiece = true;
        return true;
    });
    ScriptRunner::SetPiecePointProvider([game](int index, Vector2& screen, std::string& error) {
        if (!game || !game->puzzle || !game->gameCamera) {
            error = "no puzzle board in this scene";
            return false;
        }
        PuzzleController& board = *game->puzzle;
        if (index >= static_cast<int>(board.pieces.size())) {
            error = fmt::format("the board has {} pieces, no piece {}", board.pieces.size(), index);
            return false;
        }
        PuzzlePiece& piece = *board.pieces[static_cast<size_t>(index)];
        if (!piece.renderer || !piece.pieceTransform || !piece.pieceTransform->GetGameObject().IsActiveInHierarchy()) {
            error = fmt::format("piece {} is not shown", index);
            return false;
        }
        if (const IPiecesTray* tray = game->UsePuzzlePiecesList() ? game->PiecesTray() : nullptr) {
            for (const PuzzlePiecePtr& captured : tray->GetCapturedPieces()) {
                if (captured.get() == &piece) {
                    error = fmt::format("piece {} is in the tray, not on the field", index);
                    return false;
                }
            }
        }
        // Somewhere the piece is on top, its middle first.
        constexpr int kSamples = 5;
        const Bounds b = piece.renderer->GetBounds();
        for (int i = -1; i < kSamples * kSamples; ++i) {
            const float u = i < 0 ? 0.0f : (i % kSamples + 0.5f) / kSamples - 0.5f;
            const float v = i < 0 ? 0.0f : (i / kSamples + 0.5f) / kSamples - 0.5f;
            const Vector3 at = b.center + Vector3{u * b.size.x, v * b.size.y, 0.0f};
            const int pointed = board.GetPointedPieceId(at);
            if (pointed == index || (pointed >= 0 && PuzzlePieceGroup::GroupOf(piece) != nullptr &&
                                     PuzzlePieceGroup::GroupOf(*board.pieces[static_cast<size_t>(pointed)]) ==
                                         PuzzlePieceGroup::GroupOf(piece))) {
                screen = ScreenPoint(*game->gameCamera, at);
                return true;
            }
        }
        error = fmt::format("piece {} is covered by other pieces", index);
        return false;
    });
}

}  // namespace jigsaw
