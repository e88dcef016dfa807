/*
 * Holds one retry action while the popup is open and runs it when the button is tapped. Each Show
 * replaces the action before it, so only the latest is retried.
 */
#include "gameplay/screens/NoInternetConnectionScreen.h"

#include "core/PopupAnimation.h"
#include "platform/core/Log.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

void NoInternetConnectionScreen::Setup(Button& tryAgainButton, PopupAnimation& popupAnimation) {
    _tryAgainButton = &tryAgainButton;
    _popupAnimation = &popupAnimation;
}

void NoInternetConnectionScreen::Show(std::function<void()> callback) {
    _callback = std::move(callback);
    if (_popupAnimation) {
        _popupAnimation->Show();
    } else {
        Log::Warning("NoInternetConnectionScreen: no popup animation");
    }
}

void NoInternetConnectionScreen::OnEnable() {
    _bindings.Add(_tryAgainButton, *this, &NoInternetConnectionScreen::TryAgain);
}

void NoInternetConnectionScreen::OnDisable() {
    _bindings.Clear();
}

void NoInternetConnectionScreen::TryAgain() {
    // Hidden before the retry runs; the other way round, this would close a popup the retry had
    // just opened.
    if (_popupAnimation) _popupAnimation->Hide();
    // Moved out first: the retry may show this popup again with a new callback.
    std::function<void()> retry = std::move(_callback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    _callback = nullptr;
    if (retry) retry();
}

}  // namespace jigsaw
