// The pieces tray's frame on screen: a strip along the bottom edge in a portrait window, a column at
// the left edge (below the top bar) in a landscape one. It lays out the tray's panel, channel, grip and
// scroll strip for the edge the window's shape asks for, and turns the strip's slots to match, again
// whenever the window changes between the two shapes.
#pragma once

#include "gameplay/controller/IPiecesTray.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RectTransform.h"

namespace jigsaw {

class PuzzlePiecesListScrollView;

// Canvas units of the 1080 x 1920 reference. With these, four pieces show whole and a fifth peeks in
// at the right edge, so the player sees that the strip scrolls.
struct PiecesTrayLayout {
    float stripHeight = 300.0f;
    float slotWidth = 160.0f;
    float slotHeight = 220.0f;
    float spacing = 80.0f;
    // Free space kept under the tray (the advert banner's strip).
    float bottomInset = 0.0f;
    // Free space kept above a column at the side (the top bar).
    float topInset = 0.0f;
    // Height of the tray's panel above the strip (its rounded top and grip).
    float panelTop = 30.0f;

    // Share of a 1920-unit-high screen that the tray covers, from the bottom edge up.
    float ScreenShare() const { return (bottomInset + stripHeight + panelTop) / 1920.0f; }
    // How far the tray reaches in from its edge: up from the bottom, or right from the left edge.
    float Thickness() const { return stripHeight + panelTop; }
};

class PiecesTrayFrame : public Component {
public:
    struct Parts {
        RectTransform* panel = nullptr;
        RectTransform* well = nullptr;
        RectTransform* grip = nullptr;
        RectTransform* strip = nullptr;
        PuzzlePiecesListScrollView* view = nullptr;
    };

    void Init(const Parts& parts, const PiecesTrayLayout& layout);
    // Lays the tray out along this edge (the window's shape picks it again on the next frame).
    void LayOut(TrayEdge edge);
    TrayEdge Edge() const { return _edge; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void FollowWindow();
    void LayOutBottom();
    void LayOutLeft();

    Ref<RectTransform> _panel;
    Ref<RectTransform> _well;
    Ref<RectTransform> _grip;
    Ref<RectTransform> _strip;
    Ref<PuzzlePiecesListScrollView> _view;
    PiecesTrayLayout _layout;
    TrayEdge _edge = TrayEdge::Bottom;
    bool _laidOut = false;
};

}  // namespace jigsaw
