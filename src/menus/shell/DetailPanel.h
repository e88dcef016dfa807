// A detail list over the tabs (one category's or one collection's pictures): while shown, its back
// button hides it, and hiding it brings the "my puzzles" area back when it was opened from there.
#pragma once

#include "gameplay/screens/ButtonBindings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class TabGroup;

class DetailPanel : public Component {
public:
    Ref<Button> backButton;
    Ref<TabGroup> tabGroup;

    void Hide();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ButtonBindings _bindings;
};

}  // namespace jigsaw
