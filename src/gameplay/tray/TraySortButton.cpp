/*
 * Ties a button in the bar to the tray's sort orders. Each frame LateUpdate works out whether the
 * button applies and touches it only when that answer changes. A tap reads the puzzle's stored
 * order, applies the one after it and redraws the icon. The component keeps no order of its own,
 * so the icon and the next tap both follow the store.
 */
#include "gameplay/tray/TraySortButton.h"

#include "board/PuzzleController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/tray/TraySorter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

TraySortButton& TraySortButton::Build(Transform& bar, GameController& game, float x) {
    Button& button = UiFactory::IconButton(bar, "SortButton", TraySorter::Icon(TrayOrder::EdgesFirst), ButtonStyle::Light, 104);
    RectOf(button).SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(button).SetAnchoredPosition({x, 0});
    auto& sort = game.GetGameObject().AddComponent<TraySortButton>();
    sort._game = &game;
    sort._button = &button;
    // Enabled before it knew its button.
    sort.OnDisable();
    // During AddComponent the button was still null and OnEnable returned early, so the listener
    // is added here.
    if (sort.IsActiveAndEnabled()) sort.OnEnable();
    return sort;
}

void TraySortButton::OnEnable() {
    if (!_button) return;
    const Ref<TraySortButton> self(this);
    _binding = _button->onClick.AddListener([self] {
        if (self) self.Get()->Sort();
    });
    // Matches neither 0 nor 1, so the next LateUpdate sets visibility and icon afresh.
    _shownMode = -1;
}

void TraySortButton::OnDisable() {
    if (_button && _binding != 0) _button->onClick.RemoveListener(_binding);
    _binding = 0;
}

// The button follows the mode (the tray comes and goes with it) and the puzzle's stored order.
void TraySortButton::LateUpdate() {
    if (!_game || !_button) return;
    const int mode = _game->UsePuzzlePiecesList() && _game->puzzle && !_game->IsTutorialPuzzle() ? 1 : 0;
    if (mode == _shownMode) return;
    _shownMode = mode;
    _button->GetGameObject().SetActive(mode == 1);
    ShowIcon();
}

void TraySortButton::Sort() {
    if (!_game || !_game->puzzle || _game->IsInputBlocked()) return;
    TraySorter::Apply(*_game, TraySorter::Next(TraySorter::Stored(_game->puzzle->SaveKey())));
    // Reads the store again, so the icon stays as it was if Apply returned without storing.
    ShowIcon();
}

void TraySortButton::ShowIcon() {
    if (!_game || !_game->puzzle || !_button) return;
    if (Text* icon = _button->GetGameObject().GetComponentInChildren<Text>())
        icon->SetIcon(TraySorter::Icon(TraySorter::Next(TraySorter::Stored(_game->puzzle->SaveKey()))));
}

}  // namespace jigsaw
