/*
 * Hands an event to the attached sender, testing it first because calling an empty std::function
 * would throw.
 */
#include "economy/coins/CoinsAnalytics.h"

#include "platform/core/Log.h"

namespace jigsaw {

void CoinsAnalytics::Send(CoinsAnalyticsEvent event, std::string_view name) {
    if (Sender) {
        Sender(event, name);
    } else {
        Log::Debug("CoinsAnalytics: no sender for event {} ({})", static_cast<int>(event), name);
    }
}

}  // namespace jigsaw
