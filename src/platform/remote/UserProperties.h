// Analytics user properties of the remote services backend: named texts describing the player
// (for example the current game mode), attached to every event-log line and kept across launches
// in <data>/analytics/user-properties.json.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace jigsaw {

class UserProperties {
public:
    // Start-up: where the properties live; loads them.
    static void Configure(std::string path);
    // Names are a letter then letters, digits or "_" (at most 40); values at most 100 characters.
    // An empty value removes the property. A bad name or value is logged and ignored.
    static bool Set(std::string_view name, std::string_view value);
    static std::string Get(std::string_view name);
    static const std::map<std::string, std::string, std::less<>>& All();
    static void Reset();
};

}  // namespace jigsaw
