/*
 * Builds the two buttons and links them to the move journal in both directions. Taps go through
 * the button bindings to the journal, and the journal's availability event comes back to set which
 * button can be pressed. Both links exist only between Bind and Unbind, which follow the component
 * being enabled and disabled.
 */
#include "gameplay/screens/UndoButtons.h"

#include "gameplay/journal/MoveJournalController.h"
#include "platform/scene/RectOf.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

namespace {

Button& BarButton(Transform& bar, const char* name, const char* icon, float x) {
    Button& b = UiFactory::IconButton(bar, name, icon, ButtonStyle::Light, UndoButtons::ButtonSize);
    RectOf(b).SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(b).SetAnchoredPosition({x, 0});
    return b;
}

}  // namespace

UndoButtons& UndoButtons::Build(Transform& bar, MoveJournalController& journal, float x) {
    Button& undo = BarButton(bar, "UndoButton", "undo", x);
    // Steps one button width and a gap of 8 to the right: with x at 60, redo sits at 60 + 104 + 8
    // = 172.
    Button& redo = BarButton(bar, "RedoButton", "redo", x + ButtonSize + 8.0f);
    auto& buttons = undo.GetGameObject().AddComponent<UndoButtons>();
    buttons._journal = &journal;
    buttons._undo = &undo;
    buttons._redo = &redo;
    // Enabled before it knew its buttons.
    buttons.Unbind();
    if (buttons.IsActiveAndEnabled()) buttons.Bind();
    // The event tells only of later changes, so the present state is set by hand.
    buttons.OnAvailabilityChange(journal.CanUndo(), journal.CanRedo());
    return buttons;
}

void UndoButtons::OnEnable() { Bind(); }
void UndoButtons::OnDisable() { Unbind(); }

void UndoButtons::Bind() {
    // OnEnable can run inside AddComponent, before Build has set the journal; nothing is bound
    // then.
    if (!_journal) return;
    _bindings.Add(_undo, *this, &UndoButtons::Undo);
    _bindings.Add(_redo, *this, &UndoButtons::Redo);
    _journal->OnAvailabilityChange.Add(this, &UndoButtons::OnAvailabilityChange);
}

void UndoButtons::Unbind() {
    _bindings.Clear();
    if (_journal) _journal->OnAvailabilityChange.Remove(this, &UndoButtons::OnAvailabilityChange);
}

void UndoButtons::Undo() {
    if (_journal) _journal->Undo();
}

void UndoButtons::Redo() {
    if (_journal) _journal->Redo();
}

void UndoButtons::OnAvailabilityChange(bool canUndo, bool canRedo) {
    if (_undo) _undo->SetInteractable(canUndo);
    if (_redo) _redo->SetInteractable(canRedo);
}

}  // namespace jigsaw
