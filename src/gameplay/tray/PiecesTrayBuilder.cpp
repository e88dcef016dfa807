#include "gameplay/tray/PiecesTrayBuilder.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

PuzzlePiecesListScreen& PiecesTrayBuilder::Create(Scene& scene, const PuzzlePieceTweenData& tweenData,
                                                  const PiecesTrayLayout& layout) {
    GameObject& canvasObject = scene.CreateUIObject(CanvasName);
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetMatchWidthOrHeight(0.0f);
    canvas.SetSortingOrder(PuzzleController::BottomListPanelOrder);
    canvas.UpdatePlacement();
    Transform& root = canvasObject.GetTransform();

    // The strip's backing: a soft band along the bottom edge.
    RectTransform& band = UiFactory::Node(root, "PiecesListBackground");
    band.SetAnchors({0, 0}, {1, 0});
    band.SetPivot({0.5f, 0});
    band.SetSizeDelta({0, layout.stripHeight});
    band.SetAnchoredPosition({0, 0});
    auto& bandImage = band.GetGameObject().AddComponent<Image>();
    bandImage.SetColor(Color{0.08f, 0.10f, 0.16f, 0.78f});
    bandImage.SetRaycastTarget(false);
    RectTransform& edge = UiFactory::Node(band, "PiecesListEdge");
    edge.SetAnchors({0, 1}, {1, 1});
    edge.SetPivot({0.5f, 1});
    edge.SetSizeDelta({0, 4});
    edge.SetAnchoredPosition({0, 0});
    auto& edgeImage = edge.GetGameObject().AddComponent<Image>();
    edgeImage.SetColor(Color{1.0f, 1.0f, 1.0f, 0.35f});
    edgeImage.SetRaycastTarget(false);

    ScrollRect& scroll = UiFactory::ScrollArea(root, StripName, {0, layout.stripHeight}, true, false);
    RectTransform& strip = scroll.GetRectTransform();
    strip.SetAnchors({0, 0}, {1, 0});
    strip.SetPivot({0.5f, 0.5f});
    strip.SetSizeDelta({0, layout.stripHeight});
    strip.SetAnchoredPosition({0, layout.stripHeight * 0.5f});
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
