// The seam to the advert scheduler for rewarded adverts. The scheduler fills the functions and
// raises AvailabilityChanged; until it does, no advert is ever available, so every screen here
// works (with its advert offers disabled) without one.
#pragma once

#include <functional>

#include "platform/scene/Event.h"

namespace jigsaw {

class RewardedAds {
public:
    // Placements used by the coin screens.
    static constexpr int RewardedUnblockPuzzle = 4;
    static constexpr int RewardedAddCoins = 5;

    using Callback = std::function<void()>;
    // Whether a rewarded advert is ready for the placement.
    static inline std::function<bool(int placement)> IsRewardedAvailable;
    // Shows one for the placement; exactly one of the callbacks runs later, on the main thread:
    // onRewarded when it was watched to its reward, onFailed when it was closed early or failed.
    static inline std::function<void(int placement, Callback onRewarded, Callback onFailed)> ShowRewarded;
    // Raised by the scheduler whenever rewarded availability changes.
    static inline Event<bool> AvailabilityChanged;

    static bool IsAvailable(int placement);
    // False (nothing shown, no callback) when no advert is ready or no scheduler is attached.
    static bool Show(int placement, Callback onRewarded, Callback onFailed);
    // Tests and shutdown: detach the scheduler.
    static void Reset();
};

}  // namespace jigsaw
