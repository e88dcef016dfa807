/*
 * While enabled, listens for the picture cache's request and answers it by showing the popup with
 * a retry callback.
 */
#include "app/scenes/NoInternetScreenOpener.h"

#include "content/textures/TexturesController.h"
#include "gameplay/screens/NoInternetConnectionScreen.h"
#include "platform/core/Log.h"

namespace jigsaw {

void NoInternetScreenOpener::OnEnable() {
    TexturesController::OnNoInternetScreenRequested.Add(this, &NoInternetScreenOpener::OnNoInternetScreenRequested);
}

void NoInternetScreenOpener::OnDisable() {
    // The event is static and can outlive this component, so the same pair given to Add is removed
    // here.
    TexturesController::OnNoInternetScreenRequested.Remove(this, &NoInternetScreenOpener::OnNoInternetScreenRequested);
}

void NoInternetScreenOpener::OnNoInternetScreenRequested() {
    if (!screen) {
        Log::Warning("NoInternetScreenOpener: the scene has no no-connection screen");
        return;
    }
    // Captures nothing and looks the cache up when run, so it doesn't depend on this component
    // still existing.
    screen->Show([] {
        if (TexturesController* textures = TexturesController::Instance()) textures->CheckNoInternet();
    });
}

}  // namespace jigsaw
