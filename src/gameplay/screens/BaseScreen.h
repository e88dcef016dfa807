// A base for screens that log under their own type name: "MessageScreen: Close".
#pragma once

#include <string_view>

#include "platform/scene/Component.h"

namespace jigsaw {

class BaseScreen : public Component {
public:
    // The screen's type name, the first part of its log lines.
    virtual std::string_view ScreenTypeName() const = 0;

protected:
    void LogInfo(std::string_view message) const;
    void LogWarning(std::string_view message) const;
    void LogError(std::string_view message) const;
};

}  // namespace jigsaw
