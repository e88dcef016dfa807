/*
 * Assembles the tray's object tree and wires its components together. Create makes the canvas, the
 * background pieces, the scroll strip with its two layout groups and fitter, and the hidden slot
 * template, then initialises the scroll view, the frame and the screen in that order. Sizes and
 * positions given here are mostly provisional, because PiecesTrayFrame lays the parts out again
 * for the window's shape.
 */
#include "gameplay/tray/PiecesTrayBuilder.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

namespace {

template <class Group>
Group& SlotGroup(GameObject& content, float spacing, RectOffset padding, TextAnchor alignment) {
    // Child size control and forced expansion are both off, so the slots keep their own size and
    // the group only places them.
    auto& group = content.AddComponent<Group>();
    group.SetSpacing(spacing);
    group.SetPadding(padding);
    group.SetChildAlignment(alignment);
    group.SetChildControlSize(false, false);
    group.SetChildForceExpand(false, false);
    return group;
}

}  // namespace

PuzzlePiecesListScreen& PiecesTrayBuilder::Create(Scene& scene, const PuzzlePieceTweenData& tweenData,
                                                  const PiecesTrayLayout& layout) {
    Canvas& canvas = UiFactory::ScreenCanvas(scene, CanvasName, PuzzleController::BottomListPanelOrder);
    GameObject& canvasObject = canvas.GetGameObject();
    Transform& root = canvas.GetTransform();

    const UiSkin& skin = UiSkin::Get();
    PiecesTrayFrame::Parts parts;
    // The panel and well start at zero size; the frame's layout gives them their real one.
    parts.panel = &UiFactory::Panel(root, "PiecesListBackground", {0, 0}, skin.palette.surface, skin.metrics.radiusLarge);
    parts.well = &UiFactory::Panel(*parts.panel, "PiecesListWell", {0, 0}, skin.palette.surfaceAlt, skin.metrics.radiusMedium, false);
    parts.grip = &UiFactory::Panel(*parts.panel, "PiecesListGrip", {96, 10}, skin.palette.track, 5, false);

    ScrollRect& scroll = UiFactory::ScrollArea(root, StripName, {0, layout.stripHeight}, true, false);
    RectTransform& strip = scroll.GetRectTransform();
    parts.strip = &strip;
    scroll.SetMovementType(ScrollRect::MovementType::Elastic);

    RectTransform& content = *scroll.Content();
    const float s = layout.spacing;
    // Padding goes on the ends of the scrolling axis only: left and right for the row, top and
    // bottom for the column.
    auto& row = SlotGroup<HorizontalLayoutGroup>(content.GetGameObject(), s, {s, s, 0, 0}, TextAnchor::MiddleLeft);
    auto& column = SlotGroup<VerticalLayoutGroup>(content.GetGameObject(), s, {0, 0, s, s}, TextAnchor::UpperCenter);
    auto& fitter = content.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);

    // The template sits beside the content, hidden, at the content's scale.
    GameObject& templateObject = scene.CreateUIObject("PieceContainerTemplate", &strip);
    auto& templateRect = static_cast<RectTransform&>(templateObject.GetTransform());
    templateRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    templateRect.SetPivot({0, 0.5f});
    templateRect.SetSizeDelta({layout.slotWidth, layout.slotHeight});
    auto& slotTemplate = templateObject.AddComponent<PuzzlePieceContainer>();
    templateObject.SetActive(false);

    auto& view = strip.GetGameObject().AddComponent<PuzzlePiecesListScrollView>();
    view.Init(scroll, fitter, row, column, slotTemplate, tweenData);
    parts.view = &view;
    // The view must be initialised and stored in parts before this call: Init lays the tray out at
    // once and ends by calling SetAxis on the view. With a null panel, well, grip or strip it
    // would skip the layout.
    canvasObject.AddComponent<PiecesTrayFrame>().Init(parts, layout);
    auto& screen = canvasObject.AddComponent<PuzzlePiecesListScreen>();
    screen.Init(view, canvas, tweenData);
    return screen;
}

}  // namespace jigsaw
