/*
 * Shows the reward for the special piece, pays it once and closes after the reward has flown to
 * the total. Show fixes the economy numbers and the kind of reward, coins or hints, then unlocks
 * the buttons when the opening animation ends. A simple claim pays at once, a doubled one only
 * after a rewarded advert was earned; both go on through Pay, Fly, OnFlyArrived and Close. The
 * flags _isClaimed and _isPaid, reset by Show, keep the two routes from paying twice.
 */
#include "gameplay/special/SpecialPieceScreen.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/config/AppController.h"
#include "content/special/SpecialPieceController.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "core/EventDispatchController.h"
#include "economy/ads/AdMediationModule.h"
#include "economy/ads/AdsShower.h"
#include "economy/coins/CoinBalance.h"
#include "core/PopupAnimation.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {

namespace {

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
void SetShown(const Ref<Button>& button, bool shown) {
    if (button) button->GetGameObject().SetActive(shown);
}
void SetText(const Ref<Text>& text, int value, bool plus) {
    if (text) text->SetText(plus ? fmt::format("+{}", value) : fmt::format("{}", value));
}
// Difficulty 4 gives 0, 6 gives 1 and 8 gives 2. The division drops the remainder, so 5 counts as
// 4; anything below 4 turns negative.
int DifficultyIndex(int difficulty) { return difficulty / 2 - 2; }

}  // namespace

// --- reward sizes -------------------------------------------------------------------------------------

int SpecialPieceScreen::CoinsReward(const EconomyConfig& economy, int difficulty) {
    const int index = DifficultyIndex(difficulty);
    // Only logged: the loop below then runs zero times and the plain base amount is paid.
    if (index < 0) Log::Error("CalculateFactor. Index < 0");
    // Added step by step in single precision, as the factor has always been summed.
    float factor = 1.0f;
    for (int i = 0; i < index; ++i) factor += economy.SpecialPieceCurrencyFactor;
    // With a base of 100 and a step of 0.5, difficulty 8 gives 1 + 0.5 + 0.5 = 2 and so 200 coins.
    // A fraction is cut off, not rounded: 1.5 times 25 pays 37.
    return static_cast<int>(factor * static_cast<float>(economy.SpecialPieceCurrency));
}

int SpecialPieceScreen::HintsReward(const EconomyConfig& economy, int difficulty) {
    const int index = DifficultyIndex(difficulty);
    if (index < 0) {
        Log::Error("CalculateFactorHints. Index < 0");
        return economy.SpecialPieceHint;
    }
    // Grows by a fixed number of hints per step, unlike the coins, which grow by a share of the
    // base: base 1 and step 1 give 3 hints at difficulty 8.
    return economy.SpecialPieceHint + index * economy.SpecialPieceHintFactor;
}

// --- set-up and life cycle ----------------------------------------------------------------------------

void SpecialPieceScreen::Setup(const SpecialPieceScreenControls& c) {
    // Layout, text and flight code test these controls before using them, so a screen without some
    // of them still shows, pays and closes.
    _claimButton = c.claimButton;
    _claimWithoutAdsButton = c.claimWithoutAdsButton;
    _cancelButton = c.cancelButton;
    _faderButton = c.faderButton;
    _adsButton = c.adsButton;
    _blueAdsButton = c.blueAdsButton;
    _adsButtonGroup = c.adsButtonGroup;
    _coinsRewardRoot = c.coinsRewardRoot;
    _coinsRewardText = c.coinsRewardText;
    _hintsRewardRoot = c.hintsRewardRoot;
    _hintsRewardText = c.hintsRewardText;
    _coinsTotalRoot = c.coinsTotalRoot;
    _coinsTotalText = c.coinsTotalText;
    _hintsTotalRoot = c.hintsTotalRoot;
    _hintsTotalText = c.hintsTotalText;
    _coinPicture = c.coinPicture;
    _hintPicture = c.hintPicture;
    _flyCanvas = c.flyCanvas;
    _flyRoot = c.flyRoot;
    _flyCoinsRoot = c.flyCoinsRoot;
    _flyHintsRoot = c.flyHintsRoot;
    _flyText = c.flyText;
    _flyCoinsTarget = c.flyCoinsTarget;
    _flyHintsTarget = c.flyHintsTarget;
    _popupAnimation = c.popupAnimation;
}

void SpecialPieceScreen::OnEnable() {
    if (_host.blockCamera) _host.blockCamera(true);
    // Reset here and not in OnDisable, because Close still reads it after the screen has been
    // switched off.
    _isSimpleClaim = false;
    SpecialPieceController::TrackEventSpecialPieceScreen();
    // Three buttons share the simple claim, cancel included: turning down the advert still pays
    // the single reward.
    _bindings.Add(_claimButton, *this, &SpecialPieceScreen::ClaimSimple);
    _bindings.Add(_claimWithoutAdsButton, *this, &SpecialPieceScreen::ClaimSimple);
    _bindings.Add(_cancelButton, *this, &SpecialPieceScreen::ClaimSimple);
    _bindings.Add(_adsButton, *this, &SpecialPieceScreen::ClaimDoubled);
    _bindings.Add(_blueAdsButton, *this, &SpecialPieceScreen::ClaimDoubled);
    // Adverts can become available or run out while the screen is open; these two events keep the
    // buttons in step.
    AdsShower::OnAdAvailable.Add(this, &SpecialPieceScreen::LayoutButtons);
    AdMediationModule::OnRewardedVideoAvailabilityChangedEvent.Add(this, &SpecialPieceScreen::OnRewardedAvailabilityChanged);
}

void SpecialPieceScreen::OnDisable() {
    if (_host.blockCamera) _host.blockCamera(false);
    _bindings.Clear();
    AdsShower::OnAdAvailable.Remove(this, &SpecialPieceScreen::LayoutButtons);
    AdMediationModule::OnRewardedVideoAvailabilityChangedEvent.Remove(this, &SpecialPieceScreen::OnRewardedAvailabilityChanged);
    StopFly();
}

void SpecialPieceScreen::OnDestroy() {
    StopFly();
    // Not part of StopFly, since the delayed close is scheduled after the flight has ended.
    _closeCall.Kill();
}

// --- showing ------------------------------------------------------------------------------------------

void SpecialPieceScreen::Show() {
    LogInfo("Show");
    _isClaimed = false;
    _isPaid = false;
    // A close left over from the previous showing would otherwise shut this one.
    _closeCall.Kill();
    // Built-in numbers until the first configuration pass has reached the app controller.
    AppController* app = AppController::Instance();
    // Copied, so a configuration arriving while the screen is open cannot make the paid reward
    // differ from the one announced.
    _economy = app && app->EconomyConfig() ? *app->EconomyConfig() : EconomyConfig{};
    // The advert listeners are attached only while the screen is enabled, so changes missed in
    // between are caught up here.
    LayoutButtons();
    OnRewardedAvailabilityChanged(IsRewardedAvailable());
    // Read once per showing; texts, payment and flight all follow this value, so the kind of
    // reward cannot switch halfway.
    _coinsEnable = UserDataStorage::IsCoinsEnabled();
    SetShown(_coinPicture, _coinsEnable);
    SetShown(_hintPicture, !_coinsEnable);
    // Locked until the opening animation is over, so an early tap cannot claim on a half-open
    // screen.
    SetButtonsInteractable(false);
    const int difficulty = Difficulty();
    SetShown(_coinsRewardRoot, _coinsEnable);
    SetShown(_hintsRewardRoot, !_coinsEnable);
    if (_coinsEnable) SetText(_coinsRewardText, CoinsReward(_economy, difficulty), true);
    else SetText(_hintsRewardText, HintsReward(_economy, difficulty), true);
    RefreshTotal();
    StopFly();
    if (_flyRoot) _flyRoot->GetGameObject().SetActive(false);
    if (_flyCanvas) _flyCanvas->SetSortingOrder(FlyCanvasOrder);
    Ref<SpecialPieceScreen> self(this);
    const auto opened = [self] {
        if (!self) return;
        self->SetButtonsInteractable(true);
        // Lifts the input block that was set when the ray started.
        if (EventDispatchController* bus = EventDispatchController::Instance()) bus->DispatchOnBlockInput(false);
    };
    if (_popupAnimation) {
        _popupAnimation->Show(opened);
    } else {
        // Without an animation the screen opens at once and the same end step runs directly.
        GetGameObject().SetActive(true);
        opened();
    }
}

bool SpecialPieceScreen::IsShown() const { return GetGameObject().IsActiveSelf(); }

bool SpecialPieceScreen::IsRewardedAvailable() const {
    const AdsShower* ads = AdsShower::Instance();
    return ads != nullptr && ads->IsRewardedAvailable(RewardedAdsId);
}

int SpecialPieceScreen::Difficulty() const { return Constants::SelectedDifficult(); }

void SpecialPieceScreen::LayoutButtons() {
    const bool doubledOnly = UserDataStorage::IsSpecialPieceRewardX2Only();
    // Three layouts come out of these two flags. Normally claim and advert buttons stand together;
    // in doubled-only mode with an advert ready it is the blue advert button and cancel; in
    // doubled-only mode without one, the single claim button alone.
    const bool advert = doubledOnly && IsRewardedAvailable();
    SetShown(_claimButton, !doubledOnly);
    SetShown(_adsButton, !doubledOnly);
    SetShown(_blueAdsButton, advert);
    SetShown(_cancelButton, advert);
    SetShown(_claimWithoutAdsButton, doubledOnly && !advert);
}

void SpecialPieceScreen::SetButtonsInteractable(bool on) {
    for (const Ref<Button>* b : {&_claimButton, &_claimWithoutAdsButton, &_cancelButton, &_faderButton, &_adsButton,
                                 &_blueAdsButton}) {
        if (*b) (*b)->SetInteractable(on);
    }
}

void SpecialPieceScreen::OnRewardedAvailabilityChanged(bool available) {
    if (!_adsButtonGroup) return;
    // Works on the group around the advert button, apart from the button's own interactable flag,
    // so SetButtonsInteractable does not undo it.
    _adsButtonGroup->SetInteractable(available);
    _adsButtonGroup->SetAlpha(available ? 1.0f : _inactiveAdsAlpha);
}

void SpecialPieceScreen::RefreshTotal() {
    SetShown(_coinsTotalRoot, _coinsEnable);
    SetShown(_hintsTotalRoot, !_coinsEnable);
    if (_coinsEnable) {
        SetText(_coinsTotalText, UserDataStorage::Currency(), false);
    } else {
        // A missing callback counts as 0 hints, and a negative number is shown as 0.
        SetText(_hintsTotalText, std::max(0, _host.remainingHints ? _host.remainingHints() : 0), false);
    }
}

// --- claiming -----------------------------------------------------------------------------------------

void SpecialPieceScreen::ClaimSimple() {
    // Tests _isPaid and not _isClaimed, so the single reward can still be taken after an advert
    // that failed or was broken off.
    if (_isPaid) return;
    SetButtonsInteractable(false);
    if (_coinsEnable) SetText(_flyText, CoinsReward(_economy, Difficulty()), true);
    else SetText(_flyText, _economy.SpecialPieceHint, true);
    // Makes Close show an interstitial; a player who watched the rewarded advert is spared it.
    _isSimpleClaim = true;
    SpecialPieceController::TrackEventSpecialPieceBtnClaim();
    // Paid before the flight starts, so the reward is kept even if the animation is cut short.
    Pay(false);
    Fly();
}

void SpecialPieceScreen::ClaimDoubled() {
    if (_coinsEnable) SetText(_flyText, 2 * CoinsReward(_economy, Difficulty()), true);
    else SetText(_flyText, 2 * _economy.SpecialPieceHint, true);
    SpecialPieceController::TrackEventSpecialPieceBtnClaim2x();
    // One advert attempt per showing; a second tap must not start another.
    if (_isClaimed) return;
    _isClaimed = true;
    AdsShower* ads = AdsShower::Instance();
    if (ads == nullptr || !ads->IsRewardedAvailable(RewardedAdsId)) {
        LogWarning("no rewarded advert for the doubled reward");
        return;
    }
    // The advert may outlive the screen, so the callback holds a Ref and tests it first.
    Ref<SpecialPieceScreen> self(this);
    ads->ShowRewardedForSpecialPiece([self](RewardedOutcome outcome) {
        if (!self) return;
        if (outcome != RewardedOutcome::Earned) {
            self->LogInfo("the advert ended without its reward");
            return;
        }
        // A simple claim made while the advert played has paid already.
        if (self->_isPaid) return;
        MonitoringActions::SpecialPieceClaim2xRewardSuccess();
        self->SetButtonsInteractable(false);
        self->Pay(true);
        self->Fly();
    });
}

void SpecialPieceScreen::Pay(bool doubled) {
    // Set before anything is added, as both claim routes test it.
    _isPaid = true;
    const int difficulty = Difficulty();
    const int factor = doubled ? 2 : 1;
    if (_coinsEnable) {
        // Doubling comes after the cut to whole coins: a reward of 37.5 pays 37 singly and 74
        // doubled, not 75.
        const int coins = factor * CoinsReward(_economy, difficulty);
        CoinBalance::Add(coins);
        LogInfo(fmt::format("paid {} coins", coins));
    } else {
        const int hints = factor * HintsReward(_economy, difficulty);
        if (_host.addHints) _host.addHints(hints);
        LogInfo(fmt::format("paid {} hints", hints));
    }
}

// --- the flying reward and closing --------------------------------------------------------------------

void SpecialPieceScreen::Fly() {
    const Ref<GameObject>& from = _coinsEnable ? _coinsRewardRoot : _hintsRewardRoot;
    const Ref<RectTransform>& to = _coinsEnable ? _flyCoinsTarget : _flyHintsTarget;
    // With nothing to fly, the arrival steps run at once, so the total is refreshed and the screen
    // still closes.
    if (!_flyRoot || !from || !to || _flyDuration <= 0.0f) {
        OnFlyArrived();
        return;
    }
    StopFly();
    SetShown(_flyCoinsRoot, _coinsEnable);
    SetShown(_flyHintsRoot, !_coinsEnable);
    RectTransform& fly = *_flyRoot;
    fly.GetGameObject().SetActive(true);
    // Starts at the reward's place on the screen and at normal size, whatever the last flight left
    // behind.
    fly.SetPosition(from->GetTransform().Position());
    fly.SetLocalScale(_flyScaleOriginal);
    const float half = _flyDuration * 0.5f;
    Ref<SpecialPieceScreen> self(this);
    // The move spans the whole duration and alone reports the arrival. The two scale tweens share
    // it: in a 1 second flight the picture grows for 0.5 seconds, and the delayed second one
    // shrinks it for the other 0.5.
    _flyMoveTween = Tweens::Move(fly, to->Position(), _flyDuration).SetEase(Ease::InOutQuad).SetUpdate(true).OnComplete([self] {
        if (self) self->OnFlyArrived();
    });
    _flyScaleUpTween = Tweens::Scale(fly, _flyScaleTo, half).SetUpdate(true);
    _flyScaleDownTween = Tweens::Scale(fly, _flyScaleOriginal, half).SetDelay(half).SetUpdate(true);
}

void SpecialPieceScreen::StopFly() {
    // Leaves the picture as it stands; Show and OnFlyArrived hide it themselves.
    _flyMoveTween.Kill();
    _flyScaleUpTween.Kill();
    _flyScaleDownTween.Kill();
}

void SpecialPieceScreen::OnFlyArrived() {
    StopFly();
    if (_flyRoot) _flyRoot->GetGameObject().SetActive(false);
    // The balance changed back in Pay, but the total shown rises only now, when the reward reaches
    // it.
    RefreshTotal();
    if (_waitAfterFlyAnimaton <= 0.0f) {
        Close();
        return;
    }
    Ref<SpecialPieceScreen> self(this);
    // The last argument makes the wait run in real time, as for the ray, and the Ref guards
    // against a screen destroyed meanwhile.
    _closeCall = Tweens::DelayedCall(_waitAfterFlyAnimaton, [self] {
        if (self) self->Close();
    }, true);
}

void SpecialPieceScreen::Close() {
    LogInfo("Close");
    if (_popupAnimation) _popupAnimation->Hide();
    else GetGameObject().SetActive(false);
    if (EventDispatchController* bus = EventDispatchController::Instance()) {
        // Sent a second time for the case that the screen closes before its opening animation has
        // ended.
        bus->DispatchOnBlockInput(false);
        bus->DispatchOnSpecialScreenClose();
    }
    // Comes last, after the close has been announced to the listeners.
    if (_isSimpleClaim) ShowInterstitial();
}

void SpecialPieceScreen::ShowInterstitial() {
    AdsShower* ads = AdsShower::Instance();
    if (ads == nullptr || !ads->IsInterstitialAvailable(InterstitialAdsId)) {
        LogInfo("no interstitial after the reward");
        return;
    }
    ads->ShowAd(AdType::Interstitial, InterstitialAdsId, [] {
        // Loads the next interstitial once this one is done. The instance is looked up again,
        // since the pointer from before may no longer be valid.
        if (AdsShower* next = AdsShower::Instance()) next->LoadAd(AdType::Interstitial);
    });
}

}  // namespace jigsaw
