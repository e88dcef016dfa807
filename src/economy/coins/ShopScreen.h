// The coin shop popup: a rewarded advert that grants coins, the current balance and the other ways
// to earn. Built hidden; shown by Show() (or by making it active), closed by its close button or a
// tap on the dimmed background. Interactive objects: ShopFader, ShopCloseButton, ShopAdsButton.
#pragma once

#include "content/config/EconomyConfig.h"
#include "economy/coins/CoinPopup.h"
#include "economy/coins/RewardedAds.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class RectTransform;
class Text;
class Transform;

class ShopScreen : public CoinPopup {
public:
    static constexpr int AdsPlacement = RewardedAds::RewardedAddCoins;

    // Builds the popup stretched over parent, hidden.
    static ShopScreen& Build(Transform& parent);

    void Show();
    void TryShowRewardedAds();
    void CheckAdsAvailability(bool available);
    void ClosePopup();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCurrencyChanged(int balance);
    void FitPanel();

    Ref<Button> _closeButton;
    Ref<Button> _faderCloseButton;
    Ref<Button> _adsButton;
    Ref<Text> _adsRewardedCurrencyText;
    Ref<Text> _adsUnavailableText;
    Ref<Text> _balanceText;
    Ref<RectTransform> _panel;
    float _minVerticalOffset = 100;
    float _preferredPopupHeight = 1720;
    EconomyConfig _economyConfig;
    bool _started = false;
};

}  // namespace jigsaw
