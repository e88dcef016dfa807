/*
 * Sells hints for coins or for a watched advert, and hands them out through the callback given to
 * Show. OnEnable binds the buttons stored by Setup and brings the coin offer, advert button and
 * balance up to date; from then on events keep the last two current until OnDisable. Both ways of
 * paying end in _gainHints followed by Close. Setup itself binds nothing, so it has to come before
 * the enable that is meant to use its controls.
 */
#include "gameplay/hints/HintScreen.h"

#include <fmt/format.h>

#include "content/config/AppController.h"
#include "content/store/UserDataStorage.h"
#include "economy/ads/AdMediationModule.h"
#include "economy/ads/AdsShower.h"
#include "core/PopupAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {

void HintScreen::Setup(const HintScreenControls& controls) {
    _closeButton = controls.closeButton;
    _faderButton = controls.faderButton;
    _adsButton = controls.adsButton;
    _coinsButton = controls.coinsButton;
    _priceText = controls.priceText;
    _balanceText = controls.balanceText;
    _messageText = controls.messageText;
    _popupAnimation = controls.popupAnimation;
    _panel = controls.panel;
    _coinsOffer = controls.coinsOffer;
    // Taken while the card still has its full height, since ShowCoinsOffer returns to this value
    // whenever the offer is shown.
    _panelHeightWithCoins = controls.panel ? controls.panel->SizeDelta().y : 0;
    _panelHeightWithoutCoins = controls.panelHeightWithoutCoins;
    ReadEconomy();
}

// Keeps a copy of the configuration, so the price on the button and the price charged by
// TryPurchaseForCoins are the same number. The texts are checked because Awake calls this too,
// whether or not Setup has supplied them.
void HintScreen::ReadEconomy() {
    // Built-in numbers until the first configuration pass has reached the app controller.
    AppController* app = AppController::Instance();
    _economy = app && app->EconomyConfig() ? *app->EconomyConfig() : EconomyConfig{};
    if (_priceText) _priceText->SetText(fmt::format("{0}", _economy.PuzzleHintPrice));
    if (_messageText) {
        LocalizedText::Bind(*_messageText, "game_hint_message")
            .SetArguments({std::to_string(_economy.PuzzleHintPurchaseAmount)});
    }
}

void HintScreen::Awake() { ReadEconomy(); }

void HintScreen::OnEnable() {
    _bindings.Add(_closeButton, *this, &HintScreen::Close);
    _bindings.Add(_faderButton, *this, &HintScreen::Close);
    _bindings.Add(_adsButton, *this, &HintScreen::TryShowRewarded);
    _bindings.Add(_coinsButton, *this, &HintScreen::TryPurchaseForCoins);
    // The events subscribed to below report only later changes, so the present state is applied
    // here first. The coins setting has no event here and is read again on each enable.
    ShowCoinsOffer(UserDataStorage::IsCoinsEnabled());
    RefreshAdsButton();
    RefreshBalance(UserDataStorage::Currency());
    AdMediationModule::OnRewardedVideoAvailabilityChangedEvent.Add(this, &HintScreen::OnRewardedAvailabilityChanged);
    UserDataStorage::CurrencyChanged.Add(this, &HintScreen::RefreshBalance);
}

void HintScreen::OnDisable() {
    _bindings.Clear();
    AdMediationModule::OnRewardedVideoAvailabilityChangedEvent.Remove(this, &HintScreen::OnRewardedAvailabilityChanged);
    UserDataStorage::CurrencyChanged.Remove(this, &HintScreen::RefreshBalance);
}

// Both callbacks are stored before the popup opens. They stay in place after Close, until the next
// Show replaces them.
void HintScreen::Show(std::function<void()> gainHints, std::function<void()> showShop) {
    _gainHints = std::move(gainHints);
    _showShop = std::move(showShop);
    LogInfo("Show");
    ShowPopup(_popupAnimation.Get());
}

void HintScreen::Close() {
    LogInfo("Close");
    HidePopup(_popupAnimation.Get());
}

bool HintScreen::IsShown() const { return GetGameObject().IsActiveSelf(); }

void HintScreen::TryPurchaseForCoins() {
    const int coins = UserDataStorage::Currency();
    // Having exactly the price is enough: at a price of 50, 50 coins buy the hints and leave 0,
    // while 49 lead to the shop. In that case nothing is charged and this screen stays open, so
    // the player can try again.
    if (coins < _economy.PuzzleHintPrice) {
        LogInfo(fmt::format("not enough coins ({0} of {1})", coins, _economy.PuzzleHintPrice));
        if (_showShop) _showShop();
        return;
    }
    // The balance text is not touched here; RefreshBalance listens to CurrencyChanged for that.
    UserDataStorage::SetCurrency(coins - _economy.PuzzleHintPrice);
    if (_gainHints) _gainHints();
    Close();
    MonitoringActions::BtnPuzzleGameHintsBuy();
}

void HintScreen::TryShowRewarded() {
    AdsShower* ads = AdsShower::Instance();
    if (!ads || !ads->IsRewardedAvailable(AdsPlacement::RewardedNewHint)) {
        LogWarning("no rewarded advert for a hint");
        // The button was evidently enabled when it should not be, so its state is read again.
        RefreshAdsButton();
        return;
    }
    // The outcome comes through a callback, by which time the screen may be gone, hence the Ref.
    // Any outcome other than Earned grants nothing and leaves the screen open.
    Ref<HintScreen> self(this);
    ads->ShowRewardedForHint([self](RewardedOutcome outcome) {
        if (!self || outcome != RewardedOutcome::Earned) return;
        if (self->_gainHints) self->_gainHints();
        self->Close();
    });
}

void HintScreen::ShowCoinsOffer(bool shown) {
    if (_coinsButton) _coinsButton->GetGameObject().SetActive(shown);
    if (_coinsOffer) _coinsOffer->SetActive(shown);
    // A height of 0 means none was given, and the card then keeps its size. Only the height
    // changes; the width is carried over.
    if (_panel && _panelHeightWithoutCoins > 0) {
        const Vector2 size = _panel->SizeDelta();
        _panel->SetSizeDelta({size.x, shown ? _panelHeightWithCoins : _panelHeightWithoutCoins});
    }
}

void HintScreen::RefreshAdsButton() {
    AdsShower* ads = AdsShower::Instance();
    // Without an AdsShower the advert button is disabled, just as when no advert is available.
    OnRewardedAvailabilityChanged(ads && ads->IsRewardedAvailable(AdsPlacement::RewardedNewHint));
}

void HintScreen::OnRewardedAvailabilityChanged(bool available) {
    if (_adsButton) _adsButton->SetInteractable(available);
}

void HintScreen::RefreshBalance(int coins) {
    if (_balanceText) _balanceText->SetText(std::to_string(coins));
}

}  // namespace jigsaw
