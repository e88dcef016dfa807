/*
 * Simulates the two review steps with numbered tokens. A successful request opens a token, and a
 * launch must present that same token and uses it up. Both steps settle their result at once and
 * post only the completion, so later changes to the simulated errors do not alter it.
 */
#include "platform/services/ReviewService.h"

#include "platform/core/Log.h"

namespace jigsaw {

const char* ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::ServiceUnavailable: return "ServiceUnavailable";
        case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
        case ReviewErrorCode::InternalError: return "InternalError";
    }
    return "Unknown";
}

void ReviewService::SetSimulatedErrors(ReviewErrorCode request, ReviewErrorCode launch) {
    _requestError = request;
    _launchError = launch;
}

void ReviewService::RequestReviewFlow(RequestDone done) {
    const ReviewErrorCode error = _requestError;
    std::optional<ReviewInfo> info;
    if (error == ReviewErrorCode::NoError) {
        // Replaces a token still open: after two requests give 1 and 2, launching with 1 is an
        // InvalidRequest.
        _openToken = _nextToken++;
        info = ReviewInfo{_openToken};
        Log::Info("review: review flow requested (desktop: no store, simulated)");
    } else {
        Log::Info("review: review flow request failed: {}", ReviewErrorName(error));
    }
    _calls.Post([done = std::move(done), error, info] {
        if (done) done(error, info);
    });
}

void ReviewService::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    ReviewErrorCode error = _launchError;
    // The test for 0 matters because _openToken is also 0 when nothing is open. A bad token takes
    // priority over the simulated launch error.
    if (info.token == 0 || info.token != _openToken) error = ReviewErrorCode::InvalidRequest;
    if (error == ReviewErrorCode::NoError) {
        // Spent only on success, so after a simulated failure the same information can be launched
        // again.
        _openToken = 0;
        ++_launchCount;
        Log::Info("review: the rating dialog would show now (desktop)");
    } else {
        Log::Info("review: launch failed: {}", ReviewErrorName(error));
    }
    _calls.Post([done = std::move(done), error] {
        if (done) done(error);
    });
}

}  // namespace jigsaw
