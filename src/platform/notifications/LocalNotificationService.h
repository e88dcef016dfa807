// platform/notifications/ owns the local notification service as the game sees it: initialising it
// with the app's channels (identifier, name, description). The desktop implementation registers the
// channels with platform/services' channel list, which logs each one and posts nothing.
#pragma once

#include <memory>
#include <vector>

#include "platform/services/NotificationService.h"

namespace jigsaw {

class LocalNotificationService {
public:
    virtual ~LocalNotificationService() = default;
    virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
};

class DesktopNotificationService : public LocalNotificationService {
public:
    void Initialize(const std::vector<NotificationChannel>& channels) override;
};

std::unique_ptr<LocalNotificationService> CreatePlatformNotificationService();

}  // namespace jigsaw
