/*
 * Creates the counter pill in code, then polls the controller's board for its numbers. Build lays
 * out the background, icon and localized label, and hands the component on the pill its controller
 * and text. Update then compares the board with the numbers last shown, so the board needs no
 * event to announce a placed piece.
 */
#include "gameplay/screens/PieceCounter.h"

#include <string>
#include <vector>

#include "gameplay/controller/GameController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {

PieceCounter& PieceCounter::Build(RectTransform& bar, GameController& controller) {
    const UiSkin& skin = UiSkin::Get();
    // Never a tap target, so a piece lying under it can still be grabbed.
    RectTransform& pill = UiFactory::Panel(bar, Name, {210, 72}, skin.palette.surface.WithAlpha(0.92f), 36);
    // The pill's top right corner is tied to the bar's bottom right corner, so it hangs 14 units
    // below the bar and 24 in from its right edge.
    pill.SetAnchors({1, 0}, {1, 0});
    pill.SetPivot({1, 1});
    pill.SetAnchoredPosition({-24, -14});
    std::vector<Image*> images;
    pill.GetGameObject().GetComponentsInChildren(images, true);
    // Covers only the images the panel itself made; the icon and label are added later and are
    // switched off one by one.
    for (Image* image : images) image->SetRaycastTarget(false);
    Text& icon = UiFactory::Icon(pill, "Icon", "extension", 44, skin.palette.primary);
    icon.SetRaycastTarget(false);
    RectOf(icon).SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(icon).SetAnchoredPosition({44, 0});
    Text& count = UiFactory::LocalizedLabel(pill, "PieceCounterText", "game_pieces_placed", TextStyle::Body,
                                            skin.palette.textPrimary, TextAnchor::MiddleCenter, true);
    count.SetRaycastTarget(false);
    RectOf(count).Stretch(70, 0, 14, 0);
    auto& counter = pill.GetGameObject().AddComponent<PieceCounter>();
    counter._controller = &controller;
    counter._text = &LocalizedText::Bind(count, "game_pieces_placed");
    return counter;
}

void PieceCounter::Update() {
    const PuzzleController* board = _controller ? _controller->puzzle.Get() : nullptr;
    if (board == nullptr || !_text) return;
    const int total = static_cast<int>(board->pieces.size());
    // A won board counts every piece as loose again for its closing animation.
    const int placed = board->IsAssembled() ? total : total - static_cast<int>(board->movedPieces.size());
    // With 16 pieces and 4 of them moved, the text gets 12 and 16. The starting -1 matches no real
    // count, so the first board found fills the text.
    if (placed == _placed && total == _total) return;
    _placed = placed;
    _total = total;
    _text->SetArguments({std::to_string(placed), std::to_string(total)});
}

}  // namespace jigsaw
