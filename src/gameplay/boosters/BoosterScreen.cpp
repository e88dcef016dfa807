/*
 * Runs the claim popup from opening to reward. Show fills in the booster and plays the opening
 * animation, Claim starts the advert, OnRewarded sorts its outcome, and Reward credits the booster
 * and closes after a short delay. The buttons are off until the opening animation has finished.
 * Callbacks that may arrive late hold a Ref to the screen and do nothing once it is gone.
 */
#include "gameplay/boosters/BoosterScreen.h"

#include <fmt/format.h>

#include <string>

#include "content/store/UserDataStorage.h"
#include "core/EventDispatchController.h"
#include "core/PopupAnimation.h"
#include "economy/ads/AdMediationModule.h"
#include "economy/ads/AdsShower.h"
#include "gameplay/boosters/BoosterControllerMain.h"
#include "gameplay/boosters/BoosterDataController.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

namespace {
constexpr float kCloseAfterRewardSeconds = 0.1f;
}  // namespace

std::string_view BoosterScreen::IconOf(BoosterId id) {
    switch (id) {
        case BoosterId::Magnet: return "join_inner";
        case BoosterId::TransparentBackground: return "wallpaper";
        case BoosterId::PuzzleGrid: return "grid_on";
        case BoosterId::Compass: return "explore";
        default: return "auto_fix_high";
    }
}

// Show uses this for the "+" label and Reward for the credit, so both follow the same rule. With
// countRewardAds at 3 it gives 1 with coins on and 3 with coins off.
int BoosterScreen::RewardAmount(const BoosterItemData& data) {
    return UserDataStorage::IsCoinsEnabled() ? 1 : data.countRewardAds;
}

void BoosterScreen::Setup(const BoosterScreenParts& parts) {
    _cancelButton = parts.cancelButton;
    _faderButton = parts.faderButton;
    _icon = parts.icon;
    _countBadge = parts.countBadge;
    _countText = parts.countText;
    _adsButton = parts.adsButton;
    _adsGroup = parts.adsGroup;
    _popupAnimation = parts.popupAnimation;
}

void BoosterScreen::OnEnable() {
    _bindings.Add(_cancelButton, *this, &BoosterScreen::Close);
    _bindings.Add(_adsButton, *this, &BoosterScreen::Claim);
    AdMediationModule::OnRewardedVideoAvailabilityChangedEvent.Add(this, &BoosterScreen::OnAvailabilityChanged);
}

void BoosterScreen::OnDisable() {
    // Otherwise a pending delayed close could still fire on a screen that is already off.
    _delayedCall.Kill();
    _bindings.Clear();
    AdMediationModule::OnRewardedVideoAvailabilityChangedEvent.Remove(this, &BoosterScreen::OnAvailabilityChanged);
}

bool BoosterScreen::IsShown() const { return GetGameObject().IsActiveSelf(); }

void BoosterScreen::Show(BoosterId id, BoosterItemData data) {
    _id = id;
    // The screen keeps its own copy of the entry, so it does not depend on a pointer into the
    // inventory.
    _data = data;
    _delayedCall.Kill();
    // A new showing starts fresh even if an earlier advert never reported back; a flag left set
    // would block Claim.
    _waitingForAdvert = false;
    if (_pictures.empty()) {
        for (BoosterId each : {BoosterId::Magnet, BoosterId::TransparentBackground, BoosterId::PuzzleGrid, BoosterId::Compass})
            _pictures[each] = IconOf(each);
    }
    SetButtonsInteractable(false);
    if (_icon) _icon->SetIcon(_pictures[id]);
    if (_countText) _countText->SetText(fmt::format("+{}", RewardAmount(data)));
    if (_countBadge) _countBadge->SetActive(true);
    LogInfo("Show");
    if (!_popupAnimation) {
        LogWarning("no popup animation");
        return;
    }
    const Ref<BoosterScreen> self(this);
    _popupAnimation->Show([self] {
        if (!self) return;
        BoosterControllerMain::TrackEventOpenBoosterScreen();
        // This switches on every button, the advert one included, and the refresh after it
        // switches that one off again if no advert is ready. The other order would leave it
        // tappable without an advert.
        self->SetButtonsInteractable(true);
        self->RefreshAdsButton();
        if (EventDispatchController* bus = EventDispatchController::Instance()) bus->DispatchOnBlockInput(false);
    });
}

void BoosterScreen::Claim() {
    // Tracked before the checks, so taps that find no advert are counted as well.
    BoosterControllerMain::TrackEventBoosterClaim();
    AdsShower* ads = AdsShower::Instance();
    if (ads == nullptr || !ads->IsRewardedAvailable(RewardedAdsId)) {
        LogWarning("no rewarded advert for a booster");
        RefreshAdsButton();
        return;
    }
    // One advert at a time: a second tap while one plays is ignored.
    if (_waitingForAdvert) return;
    // Set before the advert is requested, so it already holds if the callback runs at once.
    _waitingForAdvert = true;
    const Ref<BoosterScreen> self(this);
    ads->ShowRewardedForBooster([self](RewardedOutcome outcome) {
        if (self) self->OnRewarded(outcome);
    });
}

void BoosterScreen::OnRewarded(RewardedOutcome outcome) {
    // Cleared for every outcome, so the player can try again after leaving an advert early.
    _waitingForAdvert = false;
    if (outcome != RewardedOutcome::Earned) {
        LogInfo("advert not watched to the end");
        RefreshAdsButton();
        return;
    }
    Reward();
}

void BoosterScreen::Reward() {
    const int amount = RewardAmount(_data);
    // Credited and saved before the closing delay, so closing sooner loses nothing.
    BoosterDataController::AddToCurrentCount(_id, amount, true);
    LogInfo("reward " + std::to_string(amount));
    // Keeps a second claim from starting during the delay before closing.
    SetButtonsInteractable(false);
    _delayedCall.Kill();
    const Ref<BoosterScreen> self(this);
    _delayedCall = Tweens::DelayedCall(kCloseAfterRewardSeconds, [self] {
        if (self) self->Close();
    }, true);
}

void BoosterScreen::Close() {
    LogInfo("Close");
    // Closing by hand cancels the delayed close, which would otherwise send the close event a
    // second time.
    _delayedCall.Kill();
    if (_popupAnimation) _popupAnimation->Hide();
    else GetGameObject().SetActive(false);
    if (EventDispatchController* bus = EventDispatchController::Instance()) {
        bus->DispatchOnCloseBoosterScreenUI();
        bus->DispatchOnBlockInput(false);
    }
}

void BoosterScreen::SetButtonsInteractable(bool on) {
    for (const Ref<Button>& button : {_adsButton, _faderButton, _cancelButton}) {
        if (button) button->SetInteractable(on);
    }
    if (_adsGroup) _adsGroup->SetInteractable(on);
}

// Asks for the current state, for moments when no availability event has come, and applies it the
// same way as an event.
void BoosterScreen::RefreshAdsButton() {
    AdsShower* ads = AdsShower::Instance();
    OnAvailabilityChanged(ads != nullptr && ads->IsRewardedAvailable(RewardedAdsId));
}

void BoosterScreen::OnAvailabilityChanged(bool available) {
    if (_adsGroup) {
        // The group and the button are switched together; the group also carries the alpha that
        // dims the whole button.
        _adsGroup->SetInteractable(available);
        _adsGroup->SetAlpha(available ? 1.0f : _inactiveAdsAlpha);
    }
    if (_adsButton) _adsButton->SetInteractable(available);
}

}  // namespace jigsaw
