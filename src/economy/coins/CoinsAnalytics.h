// The coin screens' analytics events. The analytics service sits above this folder, so it plugs its
// sender in here at start-up; with none attached the events are only logged.
#pragma once

#include <functional>
#include <string_view>

namespace jigsaw {

enum class CoinsAnalyticsEvent {
    BtnMainListBlockedPuzzleClicked,
    BtnUnblockPuzzleRewardedSelected,  // name: the selected picture
    ActionBtnUnblockPuzzlePurchaseOnGameCurrency,
    EventUnblockPuzzle,  // name: the unlocked picture
    EventCollectionsBlockedCollectionSelected,
    ActionBtnUnlockCollectionPurchaseOnGameCurrency,
    EventUnblockCollectionCoinsSelected,  // name: the collection
    EventCoinsProfileSelected,
    IsRewardShow,
};

class CoinsAnalytics {
public:
    static inline std::function<void(CoinsAnalyticsEvent, std::string_view name)> Sender;
    static void Send(CoinsAnalyticsEvent event, std::string_view name = {});
};

}  // namespace jigsaw
