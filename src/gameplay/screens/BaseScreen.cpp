/*
 * Gives screens log lines that start with their own type name, and one way to open and close with
 * or without a popup animation.
 */
#include "gameplay/screens/BaseScreen.h"

#include "core/PopupAnimation.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace jigsaw {

void BaseScreen::LogInfo(std::string_view message) const { Log::Info("{0}: {1}", ScreenTypeName(), message); }

void BaseScreen::LogWarning(std::string_view message) const { Log::Warning("{0}: {1}", ScreenTypeName(), message); }

void BaseScreen::LogError(std::string_view message) const { Log::Error("{0}: {1}", ScreenTypeName(), message); }

void BaseScreen::ShowPopup(PopupAnimation* animation) {
    // When there is an animation, the object's active state is left to it; this method does not
    // touch it.
    if (animation) {
        animation->Show();
    } else {
        GetGameObject().SetActive(true);
    }
}

void BaseScreen::HidePopup(PopupAnimation* animation) {
    if (animation) {
        animation->Hide();
    } else {
        GetGameObject().SetActive(false);
    }
}

}  // namespace jigsaw
