// The claim screen of a booster the player has run out of: watching a rewarded advert to the end gives
// one booster (with coins on) or the configured number (coins off), saved at once.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/BoosterId.h"
#include "economy/ads/AdsPlacement.h"
#include "economy/ads/RewardedOutcome.h"
#include "gameplay/boosters/BoosterItemData.h"
#include "gameplay/screens/BaseScreen.h"
#include "gameplay/screens/ButtonBindings.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace jigsaw {

class AdsShower;
class Button;
class CanvasGroup;
class GameObject;
class PopupAnimation;
class Text;

struct BoosterScreenParts {
    Button* cancelButton = nullptr;
    Button* faderButton = nullptr;
    Text* icon = nullptr;
    GameObject* countBadge = nullptr;
    Text* countText = nullptr;
    Button* adsButton = nullptr;
    CanvasGroup* adsGroup = nullptr;
    PopupAnimation* popupAnimation = nullptr;
};

class BoosterScreen : public BaseScreen {
public:
    static constexpr AdsPlacement RewardedAdsId = AdsPlacement::BoosterRewardedClaim;
    float _inactiveAdsAlpha = 0.5f;

    void Setup(const BoosterScreenParts& parts);

    void Show(BoosterId id, BoosterItemData data);
    void Close();
    void Claim();
    bool IsShown() const;
    BoosterId ShownBooster() const { return _id; }
    // What one advert gives for this booster now.
    static int RewardAmount(const BoosterItemData& data);
    // The icon each booster shows on the game screen.
    static std::string_view IconOf(BoosterId id);

    std::string_view ScreenTypeName() const override { return "BoosterScreen"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRewarded(RewardedOutcome outcome);
    void Reward();
    void SetButtonsInteractable(bool on);
    void OnAvailabilityChanged(bool available);
    void RefreshAdsButton();

    Ref<Button> _cancelButton;
    Ref<Button> _faderButton;
    Ref<Text> _icon;
    Ref<GameObject> _countBadge;
    Ref<Text> _countText;
    Ref<Button> _adsButton;
    Ref<CanvasGroup> _adsGroup;
    Ref<PopupAnimation> _popupAnimation;
    std::map<BoosterId, std::string_view> _pictures;
    BoosterId _id = BoosterId::None;
    BoosterItemData _data;
    Tween _delayedCall;
    bool _waitingForAdvert = false;
    ButtonBindings _bindings;
};

}  // namespace jigsaw
