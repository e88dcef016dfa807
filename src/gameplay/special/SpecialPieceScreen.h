// The reward for finding the special piece: coins (or hints when coins are off), with the offer to
// double them for a rewarded advert. The reward flies to the player's total and the screen closes,
// raising OnBlockInput(false) and OnSpecialPuzzleScreenClose; a simple claim is followed by an
// interstitial when one is ready. Pays at most once per Show.
//
// Button layouts: normally claim + advert; with the doubled-only flag, the "blue" advert + cancel
// when a rewarded advert is ready, otherwise the claim-without-advert button alone.
#pragma once

#include <functional>

#include "content/config/EconomyConfig.h"
#include "economy/ads/AdsPlacement.h"
#include "gameplay/screens/BaseScreen.h"
#include "gameplay/screens/ButtonBindings.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace jigsaw {

class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class PopupAnimation;
class RectTransform;
class Text;

struct SpecialPieceScreenControls {
    Button* claimButton = nullptr;
    Button* claimWithoutAdsButton = nullptr;
    Button* cancelButton = nullptr;
    Button* faderButton = nullptr;
    Button* adsButton = nullptr;
    Button* blueAdsButton = nullptr;
    CanvasGroup* adsButtonGroup = nullptr;
    GameObject* coinsRewardRoot = nullptr;
    Text* coinsRewardText = nullptr;
    GameObject* hintsRewardRoot = nullptr;
    Text* hintsRewardText = nullptr;
    GameObject* coinsTotalRoot = nullptr;
    Text* coinsTotalText = nullptr;
    GameObject* hintsTotalRoot = nullptr;
    Text* hintsTotalText = nullptr;
    GameObject* coinPicture = nullptr;
    GameObject* hintPicture = nullptr;
    Canvas* flyCanvas = nullptr;
    RectTransform* flyRoot = nullptr;
    GameObject* flyCoinsRoot = nullptr;
    GameObject* flyHintsRoot = nullptr;
    Text* flyText = nullptr;
    RectTransform* flyCoinsTarget = nullptr;
    RectTransform* flyHintsTarget = nullptr;
    PopupAnimation* popupAnimation = nullptr;
};

// What the screen needs from the game: the hints it pays and counts, and the board camera it holds
// still while open.
struct SpecialPieceScreenHost {
    std::function<void(int)> addHints;
    std::function<int()> remainingHints;
    std::function<void(bool)> blockCamera;
};

class SpecialPieceScreen : public BaseScreen {
public:
    static constexpr AdsPlacement RewardedAdsId = AdsPlacement::RewardedSpecialPiece;
    static constexpr AdsPlacement InterstitialAdsId = AdsPlacement::ShowAfterSpecialPiece;
    static constexpr int FlyCanvasOrder = 2008;

    float _inactiveAdsAlpha = 0.5f;
    float _flyDuration = 0.0f;
    float _waitAfterFlyAnimaton = 0.5f;
    Vector3 _flyScaleOriginal{0.0f, 0.0f, 0.0f};
    Vector3 _flyScaleTo{0.0f, 0.0f, 0.0f};

    // The single reward at d pieces per side; the doubled one is twice it.
    static int CoinsReward(const EconomyConfig& economy, int difficulty);
    static int HintsReward(const EconomyConfig& economy, int difficulty);

    void Setup(const SpecialPieceScreenControls& controls);
    void Connect(SpecialPieceScreenHost host) { _host = std::move(host); }

    void Show();
    bool IsShown() const;
    // The buttons' actions.
    void ClaimSimple();
    void ClaimDoubled();

    bool IsSimpleClaim() const { return _isSimpleClaim; }
    bool IsClaimed() const { return _isClaimed; }
    std::string_view ScreenTypeName() const override { return "SpecialPieceScreen"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LayoutButtons();
    void SetButtonsInteractable(bool on);
    void OnRewardedAvailabilityChanged(bool available);
    void RefreshTotal();
    void Pay(bool doubled);
    void Fly();
    void StopFly();
    void OnFlyArrived();
    void Close();
    void ShowInterstitial();
    bool IsRewardedAvailable() const;
    int Difficulty() const;

    Ref<Button> _claimButton, _claimWithoutAdsButton, _cancelButton, _faderButton, _adsButton, _blueAdsButton;
    Ref<CanvasGroup> _adsButtonGroup;
    Ref<GameObject> _coinsRewardRoot, _hintsRewardRoot, _coinsTotalRoot, _hintsTotalRoot;
    Ref<Text> _coinsRewardText, _hintsRewardText, _coinsTotalText, _hintsTotalText;
    Ref<GameObject> _coinPicture, _hintPicture;
    Ref<Canvas> _flyCanvas;
    Ref<RectTransform> _flyRoot, _flyCoinsTarget, _flyHintsTarget;
    Ref<GameObject> _flyCoinsRoot, _flyHintsRoot;
    Ref<Text> _flyText;
    Ref<PopupAnimation> _popupAnimation;
    ButtonBindings _bindings;
    SpecialPieceScreenHost _host;

    Tween _flyMoveTween, _flyScaleUpTween, _flyScaleDownTween;
    Tween _closeCall;
    EconomyConfig _economy;
    bool _isSimpleClaim = false;
    bool _isClaimed = false;
    bool _coinsEnable = false;
    // Set by the first payment: the claim buttons and the advert's reward never pay a second time.
    bool _isPaid = false;
};

}  // namespace jigsaw
