// How a rewarded advert asked for by a screen ended.
#pragma once

namespace jigsaw {

enum class RewardedOutcome {
    Earned,       // watched to the end: pay the reward
    ClosedEarly,  // closed before the end (or refused by the network): no reward
    Unavailable,  // no rewarded advert for the placement (none loaded, capped, adverts off)
};

}  // namespace jigsaw
