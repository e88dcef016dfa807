#include "gameplay/tray/PiecesTrayBuilder.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

PuzzlePiecesListScreen& PiecesTrayBuilder::Create(Scene& scene, const PuzzlePieceTweenData& tweenData,
                                                  const PiecesTrayLayout& layout) {
    Canvas& canvas = UiFactory::ScreenCanvas(scene, CanvasName, PuzzleController::BottomListPanelOrder);
    GameObject& canvasObject = canvas.GetGameObject();
    Transform& root = canvas.GetTransform();

    // The tray's panel: a white card rising from the bottom edge (its lower rounded corners tucked
    // away below the strip), with a lavender channel for the pieces across the whole width (the piece
    // peeking in at the edge sits on it too) and a grip on its top edge.
    const UiSkin& skin = UiSkin::Get();
    const float radius = skin.metrics.radiusLarge;
    RectTransform& panel = UiFactory::Panel(root, "PiecesListBackground", {0, 0}, skin.palette.surface, radius);
    panel.SetAnchors({0, 0}, {1, 0});
    panel.SetPivot({0.5f, 0});
    panel.SetSizeDelta({0, layout.stripHeight + layout.panelTop + radius});
    panel.SetAnchoredPosition({0, layout.bottomInset - radius});
    RectTransform& well = UiFactory::Panel(panel, "PiecesListWell", {0, 0}, skin.palette.surfaceAlt, skin.metrics.radiusMedium, false);
    well.SetAnchors({0, 1}, {1, 1});
    well.SetPivot({0.5f, 1});
    well.SetSizeDelta({0, layout.stripHeight - skin.metrics.spacing});
    well.SetAnchoredPosition({0, -layout.panelTop - skin.metrics.spacing * 0.5f});
    RectTransform& grip = UiFactory::Panel(panel, "PiecesListGrip", {96, 10}, skin.palette.track, 5, false);
    grip.SetAnchors({0.5f, 1}, {0.5f, 1});
    grip.SetPivot({0.5f, 0.5f});
    grip.SetAnchoredPosition({0, -layout.panelTop * 0.5f});

    ScrollRect& scroll = UiFactory::ScrollArea(root, StripName, {0, layout.stripHeight}, true, false);
    RectTransform& strip = scroll.GetRectTransform();
    strip.SetAnchors({0, 0}, {1, 0});
    strip.SetPivot({0.5f, 0.5f});
    strip.SetSizeDelta({0, layout.stripHeight});
    strip.SetAnchoredPosition({0, layout.bottomInset + layout.stripHeight * 0.5f});
    scroll.SetMovementType(ScrollRect::MovementType::Elastic);

    RectTransform& content = *scroll.Content();
    auto& row = content.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(layout.spacing);
    row.SetPadding({layout.spacing, layout.spacing, 0, 0});
    row.SetChildAlignment(TextAnchor::MiddleLeft);
    row.SetChildControlSize(false, false);
    row.SetChildForceExpand(false, false);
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
    view.Init(scroll, fitter, row, slotTemplate, tweenData);
    auto& screen = canvasObject.AddComponent<PuzzlePiecesListScreen>();
    screen.Init(view, canvas, tweenData);
    return screen;
}

}  // namespace jigsaw
