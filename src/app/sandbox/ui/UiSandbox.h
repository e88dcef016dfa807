// A screen with every widget of the UI toolkit, for trying it with the mouse and from scripts
// ("tap-ui NAME" works on every interactive object; names are listed in UiSandbox.cpp).
#pragma once

namespace jigsaw {

class Scene;

void BuildUiSandbox(Scene& scene);

}  // namespace jigsaw
