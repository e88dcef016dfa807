/*
 * Registers the app's notification channels with the platform's service. Awake creates the
 * platform service unless one was set beforehand, Initialize starts the registering task on its
 * first call, and that task hands over the list from Channels.
 */
#include "services/notifications/PushNotificationsController.h"

#include <string>

#include "platform/tasks/Awaiters.h"
#include "platform/tasks/TaskHandle.h"

namespace jigsaw {

std::vector<NotificationChannel> PushNotificationsController::Channels() {
    return {
        {std::string(ChannelId), "Default Game Channel", "Generic notifications"},
        {std::string(NewsChannelId), "News Channel", "News feed notifications"},
        {std::string(ReminderChannelId), "Reminder Channel", "Reminder notifications"},
    };
}

void PushNotificationsController::Awake() {
    if (!_notificationManager) _notificationManager = CreatePlatformNotificationService();
}

void PushNotificationsController::Initialize() {
    if (_isInitialized) return;
    // Raised before the task starts, so a second call cannot register the channels twice while the
    // first is still at work.
    _isInitialized = true;
    StartTask(InitializeChannels());
}

Task<> PushNotificationsController::InitializeChannels() {
    if (!_notificationManager) {
        LogWarning("no notification service; channels not registered");
        co_return;
    }
    _notificationManager->Initialize(Channels());
    co_return;
}

Task<> PushNotificationsController::RequestPermissionAsync() { co_return; }

}  // namespace jigsaw
