// A review service for tests: a chosen platform and API level, chosen answers, completions some
// frames later on the main thread (as a store would), and a count of each step.
#pragma once

#include "platform/review/InAppReviewService.h"
#include "platform/services/MainThreadCalls.h"

namespace jigsaw::test {

struct FakeReviewState {
    bool android = true;
    int apiLevel = 30;
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
    int answerDelayFrames = 1;  // frames until a step's answer arrives
    int requests = 0;
    int launches = 0;
    int launchedToken = 0;
};

class FakeReviewService : public InAppReviewService {
public:
    // The state outlives the service, which the controller owns.
    explicit FakeReviewService(FakeReviewState& state) : _state(state) {}

    void RequestReviewFlow(RequestDone done) override {
        ++_state.requests;
        const ReviewErrorCode error = _state.requestError;
        const std::optional<ReviewInfo> info =
            error == ReviewErrorCode::NoError ? std::optional<ReviewInfo>(ReviewInfo{_state.requests}) : std::nullopt;
        Deliver([done = std::move(done), error, info] { done(error, info); }, _state.answerDelayFrames);
    }
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override {
        ++_state.launches;
        _state.launchedToken = info.token;
        const ReviewErrorCode error = _state.launchError;
        Deliver([done = std::move(done), error] { done(error); }, _state.answerDelayFrames);
    }
    bool IsAndroid() const override { return _state.android; }
    int OsApiLevel() const override { return _state.apiLevel; }

private:
    // Each pass of the queue runs only what was posted before it, so a re-post waits one more frame.
    void Deliver(CallQueue::Call answer, int frames) {
        if (frames <= 1) {
            _calls.Post(std::move(answer));
            return;
        }
        _calls.Post([this, answer = std::move(answer), frames]() mutable { Deliver(std::move(answer), frames - 1); });
    }

    FakeReviewState& _state;
    MainThreadCalls _calls;
};

}  // namespace jigsaw::test
