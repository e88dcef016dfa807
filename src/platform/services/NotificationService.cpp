/*
 * Keeps the list of notification channels in one process-wide vector, which Initialize extends and
 * the other methods read or empty. Identifiers in it are neither empty nor repeated, because
 * Initialize checks both before adding.
 */
#include "platform/services/NotificationService.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace jigsaw {

namespace {

// Built on first use, so it is ready even for a caller that runs during static initialisation.
std::vector<NotificationChannel>& Registered() {
    static std::vector<NotificationChannel> channels;
    return channels;
}

}  // namespace

int NotificationService::Initialize(const std::vector<NotificationChannel>& channels) {
    int added = 0;
    for (const auto& channel : channels) {
        if (channel.id.empty()) {
            Log::Warning("notifications: channel \"{}\" has no identifier, not registered", channel.name);
            continue;
        }
        // Tested against the growing list, so a repeat within the same call is skipped too:
        // identifiers "a", "", "a" return 1 on an empty registry.
        if (IsRegistered(channel.id)) continue;
        Registered().push_back(channel);
        ++added;
        Log::Info("notifications: channel {} registered (\"{}\": {}; desktop: nothing is posted)", channel.id,
                  channel.name, channel.description);
    }
    return added;
}

bool NotificationService::IsRegistered(const std::string& id) {
    const auto& r = Registered();
    return std::any_of(r.begin(), r.end(), [&](const NotificationChannel& c) { return c.id == id; });
}

const std::vector<NotificationChannel>& NotificationService::Channels() { return Registered(); }

void NotificationService::Reset() { Registered().clear(); }

}  // namespace jigsaw
