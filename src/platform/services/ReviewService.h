// The platform's in-app review service in its two asynchronous steps: request the review flow
// (review information or an error), then launch it with that information (an error code). Each
// piece of information serves for one launch. Completions arrive on the main thread in a later frame.
// On desktop there is no store: the request succeeds and the launch only logs that the rating dialog
// would show; tests can make either step fail.
#pragma once

#include <functional>
#include <optional>

#include "platform/services/MainThreadCalls.h"

namespace jigsaw {

enum class ReviewErrorCode {
    NoError,
    ServiceUnavailable,  // no store on this device, or it cannot be reached
    InvalidRequest,      // launched without fresh review information
    InternalError,
};

// "NoError", "ServiceUnavailable", ... for log lines.
const char* ReviewErrorName(ReviewErrorCode code);

struct ReviewInfo {
    int token = 0;
};

class ReviewService {
public:
    using RequestDone = std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)>;
    using LaunchDone = std::function<void(ReviewErrorCode)>;

    void RequestReviewFlow(RequestDone done);
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done);

    // What the simulated store answers next (desktop and tests); NoError by default.
    void SetSimulatedErrors(ReviewErrorCode request, ReviewErrorCode launch);
    // Rating dialogs that would have been shown.
    int LaunchCount() const { return _launchCount; }

private:
    MainThreadCalls _calls;
    ReviewErrorCode _requestError = ReviewErrorCode::NoError;
    ReviewErrorCode _launchError = ReviewErrorCode::NoError;
    int _nextToken = 1;
    int _openToken = 0;  // the information not used yet; 0: none
    int _launchCount = 0;
};

}  // namespace jigsaw
