// The "no internet connection" popup: one "try again" button that closes it and retries whatever
// needed the connection (a picture download, a puzzle load).
#pragma once

#include <functional>

#include "gameplay/screens/ButtonBindings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class PopupAnimation;

class NoInternetConnectionScreen : public Component {
public:
    void Setup(Button& tryAgainButton, PopupAnimation& popupAnimation);

    // callback is what "try again" retries.
    void Show(std::function<void()> callback);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TryAgain();

    Ref<Button> _tryAgainButton;
    Ref<PopupAnimation> _popupAnimation;
    std::function<void()> _callback;
    ButtonBindings _bindings;
};

}  // namespace jigsaw
