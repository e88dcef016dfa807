// The top bar's undo and redo buttons ("UndoButton", "RedoButton"): they take back and redo a move
// through the move journal and are dimmed while there is nothing to take back or redo.
#pragma once

#include "gameplay/screens/ButtonBindings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class MoveJournalController;
class Transform;

class UndoButtons : public Component {
public:
    static constexpr float ButtonSize = 104.0f;

    // Both buttons side by side in bar, the undo button's middle at x from the bar's left edge.
    static UndoButtons& Build(Transform& bar, MoveJournalController& journal, float x);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind();
    void Unbind();
    void Undo();
    void Redo();
    void OnAvailabilityChange(bool canUndo, bool canRedo);

    Ref<MoveJournalController> _journal;
    Ref<Button> _undo;
    Ref<Button> _redo;
    ButtonBindings _bindings;
};

}  // namespace jigsaw
