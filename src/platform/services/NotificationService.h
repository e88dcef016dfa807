// Local notification channels. A channel is registered once per process by its identifier; asking
// again for a known identifier changes nothing. On desktop registering only logs: nothing is posted.
#pragma once

#include <string>
#include <vector>

namespace jigsaw {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

class NotificationService {
public:
    // Registers, in order, each channel not registered yet; returns how many were new. A channel
    // without an identifier is refused with a log line.
    static int Initialize(const std::vector<NotificationChannel>& channels);
    static bool IsRegistered(const std::string& id);
    // The registered channels in registration order.
    static const std::vector<NotificationChannel>& Channels();
    // Forgets every channel (tests).
    static void Reset();
};

}  // namespace jigsaw
