// services/review/ owns the rate prompt: after a won puzzle it asks the platform's in-app review
// service for its rating dialog, paced by the stored time of the last request
// ("last_rate_us_time_showed", a 64-bit file time in decimal text). The dialog can only come on
// Android above API level 20; elsewhere the review information is requested, nothing is shown and
// no time is stored.
//
// Times are taken and compared in UTC, so the day count does not jump when the clocks change for
// daylight saving or the device travels to another time zone.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/review/InAppReviewService.h"
#include "platform/scene/Component.h"
#include "platform/tasks/Task.h"

namespace jigsaw {

class ReviewController : public Component {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr int MinAndroidApiLevel = 21;

    // Called when the win screen is shown. Asks at most once at a time.
    void ShowRateUs();
    // Days (fractional) since the last request; 0 when none is stored (or the stored text is broken).
    double GetDaysLastCheck() const;
    // The pacing: never asked, asked within the last day, or more than six days ago.
    static bool IsTimeToAsk(double days) { return days <= 1.0 || days > 6.0; }

    // 100-nanosecond intervals since 1601-01-01 UTC.
    static std::int64_t ToFileTime(std::chrono::system_clock::time_point time);
    static std::chrono::system_clock::time_point FromFileTime(std::int64_t fileTime);

    // Tests: another review service or clock (the platform's and the system clock by default).
    void SetReviewService(std::unique_ptr<InAppReviewService> service) { _reviewManager = std::move(service); }
    void SetClock(Clock clock) { _clock = std::move(clock); }
    bool IsRequestRunning() const { return _running; }

protected:
    void Awake() override;

private:
    Task<> RequestAndLaunchReview();
    Task<> RequestReviewInfo();
    Task<> LaunchReviewFlow();
    bool CanShowReviewDialog() const;
    std::chrono::system_clock::time_point Now() const;

    std::unique_ptr<InAppReviewService> _reviewManager;
    std::optional<ReviewInfo> _reviewInfo;
    Clock _clock;
    bool _running = false;
};

}  // namespace jigsaw
