/*
 * Forwards requests to the functions the scheduler installed, asking about availability again at
 * the moment of showing.
 */
#include "economy/coins/RewardedAds.h"

#include <utility>

#include "platform/core/Log.h"

namespace jigsaw {

bool RewardedAds::IsAvailable(int placement) { return IsRewardedAvailable && IsRewardedAvailable(placement); }

bool RewardedAds::Show(int placement, Callback onRewarded, Callback onFailed) {
    // The two functions are set separately, so both are tested; calling an empty std::function
    // would throw.
    if (!IsAvailable(placement) || !ShowRewarded) {
        Log::Info("RewardedAds: no rewarded advert ready for placement {}", placement);
        return false;
    }
    ShowRewarded(placement, std::move(onRewarded), std::move(onFailed));
    return true;
}

void RewardedAds::Reset() {
    IsRewardedAvailable = nullptr;
    ShowRewarded = nullptr;
    AvailabilityChanged.Clear();
}

}  // namespace jigsaw
