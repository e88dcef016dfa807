/*
 * Hands the app's channels to the shared NotificationService and logs their number beside the
 * count it returns; the factory makes the desktop class the implementation.
 */
#include "platform/notifications/LocalNotificationService.h"

#include "platform/core/Log.h"

namespace jigsaw {

void DesktopNotificationService::Initialize(const std::vector<NotificationChannel>& channels) {
    const int added = NotificationService::Initialize(channels);
    Log::Info("notifications: initialised with {} channels ({} new)", channels.size(), added);
}

std::unique_ptr<LocalNotificationService> CreatePlatformNotificationService() {
    return std::make_unique<DesktopNotificationService>();
}

}  // namespace jigsaw
