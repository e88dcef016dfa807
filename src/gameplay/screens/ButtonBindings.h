// The click listeners a screen adds to its buttons while enabled and takes off all at once when
// disabled. An action runs only while its owner lives; a button that is missing is skipped.
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;

class ButtonBindings {
public:
    void Add(const Ref<Button>& button, Component& owner, std::function<void()> action);
    template <class T>
    void Add(const Ref<Button>& button, T& owner, void (T::*action)()) {
        const Ref<T> self(&owner);
        Add(button, owner, [self, action] {
            if (self) (self.Get()->*action)();
        });
    }
    void Clear();

private:
    struct Binding {
        Ref<Button> button;
        int id = 0;
    };
    std::vector<Binding> _bindings;
};

}  // namespace jigsaw
