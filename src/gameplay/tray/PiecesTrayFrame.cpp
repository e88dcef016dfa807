#include "gameplay/tray/PiecesTrayFrame.h"

#include "gameplay/tray/PuzzlePiecesListScrollView.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/skin/UiSkin.h"

namespace jigsaw {

void PiecesTrayFrame::Init(const Parts& parts, const PiecesTrayLayout& layout) {
    _panel = parts.panel;
    _well = parts.well;
    _grip = parts.grip;
    _strip = parts.strip;
    _view = parts.view;
    _layout = layout;
    _laidOut = false;
    FollowWindow();
}

void PiecesTrayFrame::OnEnable() { FollowWindow(); }

void PiecesTrayFrame::Update() { FollowWindow(); }

void PiecesTrayFrame::FollowWindow() {
    const TrayEdge edge = TrayEdgeFor(Screen::Width(), Screen::Height());
    if (_laidOut && edge == _edge) return;
    LayOut(edge);
}

void PiecesTrayFrame::LayOut(TrayEdge edge) {
    if (!_panel || !_well || !_grip || !_strip) return;
    if (_laidOut && edge != _edge) Log::Info("PiecesTray: now a {}", edge == TrayEdge::Left ? "column at the left edge" : "strip along the bottom");
    _edge = edge;
    _laidOut = true;
    if (edge == TrayEdge::Left) LayOutLeft();
    else LayOutBottom();
    if (_view) _view->SetAxis(edge == TrayEdge::Left ? TrayAxis::Column : TrayAxis::Row);
}

// A white card rising from the bottom edge (its lower rounded corners tucked away below the screen),
// with a lavender channel for the pieces across the whole width (the piece peeking in at the edge sits
// on it too) and a grip on its top edge.
void PiecesTrayFrame::LayOutBottom() {
    const UiSkin& skin = UiSkin::Get();
    const float radius = skin.metrics.radiusLarge, spacing = skin.metrics.spacing;
    const PiecesTrayLayout& l = _layout;
    _panel->SetAnchors({0, 0}, {1, 0});
    _panel->SetPivot({0.5f, 0});
    _panel->SetSizeDelta({0, l.stripHeight + l.panelTop + radius});
    _panel->SetAnchoredPosition({0, l.bottomInset - radius});
    _well->SetAnchors({0, 1}, {1, 1});
    _well->SetPivot({0.5f, 1});
    _well->SetSizeDelta({0, l.stripHeight - spacing});
    _well->SetAnchoredPosition({0, -l.panelTop - spacing * 0.5f});
    _grip->SetAnchors({0.5f, 1}, {0.5f, 1});
    _grip->SetPivot({0.5f, 0.5f});
    _grip->SetSizeDelta({96, 10});
    _grip->SetAnchoredPosition({0, -l.panelTop * 0.5f});
    _strip->SetAnchors({0, 0}, {1, 0});
    _strip->SetPivot({0.5f, 0.5f});
    _strip->SetSizeDelta({0, l.stripHeight});
    _strip->SetAnchoredPosition({0, l.bottomInset + l.stripHeight * 0.5f});
}

// The same card as a column from the top bar down, its left corners tucked away beyond the screen's
// edges and its grip on the edge facing the board. The card and its channel run on to the bottom edge,
// so the piece peeking in below the strip sits on them; the strip itself stops above the banner, so
// the last piece can always be scrolled up into reach.
void PiecesTrayFrame::LayOutLeft() {
    const UiSkin& skin = UiSkin::Get();
    const float radius = skin.metrics.radiusLarge, spacing = skin.metrics.spacing;
    const PiecesTrayLayout& l = _layout;
    _panel->SetAnchors({0, 0}, {0, 1});
    _panel->SetPivot({0, 0.5f});
    _panel->SetOffsetMin({-radius, -radius});
    _panel->SetOffsetMax({l.stripHeight + l.panelTop, -l.topInset - spacing * 0.5f});
    _well->SetAnchors({1, 0}, {1, 1});
    _well->SetPivot({1, 0.5f});
    _well->SetOffsetMin({-l.panelTop - l.stripHeight + spacing * 0.5f, 0});
    _well->SetOffsetMax({-l.panelTop - spacing * 0.5f, -spacing * 0.5f});
    _grip->SetAnchors({1, 0.5f}, {1, 0.5f});
    _grip->SetPivot({0.5f, 0.5f});
    _grip->SetSizeDelta({10, 96});
    _grip->SetAnchoredPosition({-l.panelTop * 0.5f, 0});
    _strip->SetAnchors({0, 0}, {0, 1});
    _strip->SetPivot({0.5f, 0.5f});
    _strip->SetOffsetMin({0, l.bottomInset + spacing});
    _strip->SetOffsetMax({l.stripHeight, -l.topInset - spacing});
}

}  // namespace jigsaw
