/*
 * Keeps each listener's id beside its button, so that Clear removes just the listeners added here
 * and leaves others on the same button in place.
 */
#include "gameplay/screens/ButtonBindings.h"

#include "platform/ui/widgets/Button.h"

namespace jigsaw {

void ButtonBindings::Add(const Ref<Button>& button, Component& owner, std::function<void()> action) {
    if (!button) return;
    const Ref<Component> alive(&owner);
    const int id = button->onClick.AddListener([alive, action = std::move(action)] {
        if (alive) action();
    });
    _bindings.push_back({button, id});
}

void ButtonBindings::Clear() {
    for (Binding& b : _bindings) {
        // The button may have been destroyed since Add.
        if (b.button) b.button->onClick.RemoveListener(b.id);
    }
    _bindings.clear();
}

}  // namespace jigsaw
