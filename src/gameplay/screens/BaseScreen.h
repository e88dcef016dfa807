// A base for screens that log under their own type name ("MessageScreen: Close") and pop up or hide
// through their popup animation.
#pragma once

#include <string_view>

#include "platform/scene/Component.h"

namespace jigsaw {

class PopupAnimation;

class BaseScreen : public Component {
public:
    // The screen's type name, the first part of its log lines.
    virtual std::string_view ScreenTypeName() const = 0;

protected:
    void LogInfo(std::string_view message) const;
    void LogWarning(std::string_view message) const;
    void LogError(std::string_view message) const;
    // Through the popup's animation when it has one, otherwise by switching the screen's object.
    void ShowPopup(PopupAnimation* animation);
    void HidePopup(PopupAnimation* animation);
};

}  // namespace jigsaw
