// services/notifications/ owns the app's local notification channels: registered once per process
// with the platform's notification service when the menu first starts. The game itself posts
// nothing on them.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/notifications/LocalNotificationService.h"
#include "platform/scene/MonoSingleton.h"
#include "platform/tasks/Task.h"

namespace jigsaw {

class PushNotificationsController : public MonoSingleton<PushNotificationsController> {
public:
    static constexpr std::string_view ChannelId = "game_channel0";
    static constexpr std::string_view ReminderChannelId = "reminder_channel1";
    static constexpr std::string_view NewsChannelId = "news_channel2";

    // The channels in the order they are registered.
    static std::vector<NotificationChannel> Channels();

    // Registers the channels; does nothing once initialised.
    void Initialize();
    // No permission is asked for by the game; completes at once.
    Task<> RequestPermissionAsync();
    bool IsInitialized() const { return _isInitialized; }

    // Tests: another notification service (the platform's by default).
    void SetNotificationManager(std::unique_ptr<LocalNotificationService> manager) { _notificationManager = std::move(manager); }

protected:
    void Awake() override;

private:
    Task<> InitializeChannels();

    std::unique_ptr<LocalNotificationService> _notificationManager;
    bool _isInitialized = false;
};

}  // namespace jigsaw
