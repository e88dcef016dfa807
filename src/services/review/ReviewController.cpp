/*
 * Decides whether it is time to ask for a rating and runs the request. ShowRateUs checks the
 * stored time and starts one task, which fetches the review information and then, where a dialog
 * can come, stores the time and launches the flow. The service answers through callbacks, which
 * completion sources turn into something the task can await. _reviewInfo carries the answer from
 * the request to the launch.
 */
#include "services/review/ReviewController.h"

#include <charconv>

#include "content/store/StatisticsManager.h"
#include "platform/core/Log.h"
#include "platform/tasks/Awaiters.h"
#include "platform/tasks/TaskCompletionSource.h"
#include "platform/tasks/TaskHandle.h"

namespace jigsaw {

namespace {

// 1601-01-01 to 1970-01-01 in 100-nanosecond intervals.
constexpr std::int64_t kFileTimeOfUnixEpoch = 116444736000000000LL;
constexpr double kFileTicksPerDay = 864000000000.0;

using FileTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

struct RequestAnswer {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> info;
};

}  // namespace

std::int64_t ReviewController::ToFileTime(std::chrono::system_clock::time_point time) {
    // The Unix epoch itself gives 116444736000000000, and one second later gives 10000000 more.
    return std::chrono::duration_cast<FileTicks>(time.time_since_epoch()).count() + kFileTimeOfUnixEpoch;
}

std::chrono::system_clock::time_point ReviewController::FromFileTime(std::int64_t fileTime) {
    // The offset comes off before the cast, which drops the remainder where the clock's tick is
    // coarser than 100 nanoseconds.
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(FileTicks(fileTime - kFileTimeOfUnixEpoch)));
}

void ReviewController::Awake() {
    if (!_reviewManager) _reviewManager = CreatePlatformReviewService();
}

std::chrono::system_clock::time_point ReviewController::Now() const {
    return _clock ? _clock() : std::chrono::system_clock::now();
}

double ReviewController::GetDaysLastCheck() const {
    const std::string stored = StatisticsManager::LastRateUsShowed();
    if (stored.empty()) return 0.0;
    std::int64_t fileTime = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), fileTime);
    // from_chars stops at the first character that is no digit and still reports success, so "12x"
    // would count as 12 without the check of the end.
    if (error != std::errc() || end != stored.data() + stored.size()) {
        // A broken value must not end the prompt for good; it counts as never asked.
        Log::Warning("ReviewController: unreadable last_rate_us_time_showed '{}', counted as never", stored);
        return 0.0;
    }
    // A difference of 1296000000000 ticks gives 1.5 days.
    return static_cast<double>(ToFileTime(Now()) - fileTime) / kFileTicksPerDay;
}

void ReviewController::ShowRateUs() {
    if (_running) return;
    // With no stored time the count is 0, which passes; 3 days does not, 6.5 does.
    if (!IsTimeToAsk(GetDaysLastCheck())) return;
    if (!_reviewManager) {
        Log::Warning("ReviewController: no review service");
        return;
    }
    _running = true;
    StartTask(RequestAndLaunchReview());
}

Task<> ReviewController::RequestAndLaunchReview() {
    co_await RequestReviewInfo();
    if (CanShowReviewDialog() && _reviewInfo) {
        // Written before the launch: the platform does not tell whether a dialog really showed.
        StatisticsManager::SetLastRateUsShowed(std::to_string(ToFileTime(Now())));
        co_await LaunchReviewFlow();
    }
    // The running flag falls a frame after the flow ends, so a call before then is still ignored.
    co_await NextFrame();
    _running = false;
}

Task<> ReviewController::RequestReviewInfo() {
    Log::Info("RequestReviewInfo");
    TaskCompletionSource<RequestAnswer> done;
    _reviewManager->RequestReviewFlow([done](ReviewErrorCode error, std::optional<ReviewInfo> info) mutable {
        done.SetResult(RequestAnswer{error, info});
    });
    const RequestAnswer answer = co_await done.GetTask();
    // Emptied before the answer is judged, so an error leaves nothing to launch.
    _reviewInfo.reset();
    if (answer.error != ReviewErrorCode::NoError) {
        Log::Info("RequestReviewInfo error {}", ReviewErrorName(answer.error));
    } else {
        _reviewInfo = answer.info;
    }
}

Task<> ReviewController::LaunchReviewFlow() {
    Log::Info("LaunchReviewFlow");
    TaskCompletionSource<ReviewErrorCode> done;
    // The caller has checked that _reviewInfo holds a value. It is spent once the answer is in, so
    // another launch needs a new request.
    _reviewManager->LaunchReviewFlow(*_reviewInfo, [done](ReviewErrorCode error) mutable { done.SetResult(error); });
    const ReviewErrorCode error = co_await done.GetTask();
    _reviewInfo.reset();
    if (error != ReviewErrorCode::NoError) Log::Info("LaunchReviewFlow error {}", ReviewErrorName(error));
}

bool ReviewController::CanShowReviewDialog() const {
    return _reviewManager->IsAndroid() && _reviewManager->OsApiLevel() >= MinAndroidApiLevel;
}

}  // namespace jigsaw
