// platform/review/ owns the in-app review service as the rate prompt sees it: the two asynchronous
// steps (request the review flow, launch it with the information obtained) and the facts about the
// device that decide whether a dialog can be shown at all (Android, its API level). The desktop
// implementation runs the steps against the simulated store of platform/services and reports no
// Android, so on desktop a rate prompt never gets to the launch.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/services/ReviewService.h"

namespace jigsaw {

class InAppReviewService {
public:
    using RequestDone = ReviewService::RequestDone;
    using LaunchDone = ReviewService::LaunchDone;

    virtual ~InAppReviewService() = default;

    // Each completion runs once, on the main thread.
    virtual void RequestReviewFlow(RequestDone done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) = 0;
    virtual bool IsAndroid() const = 0;
    // The Android API level; 0 elsewhere.
    virtual int OsApiLevel() const = 0;
};

class DesktopReviewService : public InAppReviewService {
public:
    void RequestReviewFlow(RequestDone done) override { _store.RequestReviewFlow(std::move(done)); }
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override {
        _store.LaunchReviewFlow(info, std::move(done));
    }
    bool IsAndroid() const override;
    int OsApiLevel() const override;

private:
    ReviewService _store;
};

// The service of the system the game runs on.
std::unique_ptr<InAppReviewService> CreatePlatformReviewService();

}  // namespace jigsaw
