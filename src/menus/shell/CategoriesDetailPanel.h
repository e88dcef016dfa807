// Marker of the category detail list; while shown, its back button hides it.
#pragma once

#include "gameplay/screens/ButtonBindings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;

class CategoriesDetailPanel : public Component {
public:
    Ref<Button> backButton;

    void Hide();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ButtonBindings _bindings;
};

}  // namespace jigsaw
