// The hint screen, opened when the player asks for a hint with none left: more hints for coins or for
// a rewarded advert. The game controller opens it with Show(gainHints, showShop): gainHints grants the
// hints (its AddHintAfterRewarded(true)), showShop opens the coin shop when the coins fall short.
#pragma once

#include <functional>
#include <string_view>

#include "content/config/EconomyConfig.h"
#include "gameplay/screens/BaseScreen.h"
#include "gameplay/screens/ButtonBindings.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class GameObject;
class PopupAnimation;
class RectTransform;
class Text;

struct HintScreenControls {
    Button* closeButton = nullptr;
    Button* faderButton = nullptr;
    Button* adsButton = nullptr;
    Button* coinsButton = nullptr;
    Text* priceText = nullptr;
    Text* balanceText = nullptr;  // optional: the player's coins
    Text* messageText = nullptr;  // optional: tells how many hints a purchase brings
    PopupAnimation* popupAnimation = nullptr;
    // Optional: the card and its coin offer (balance and price), which goes when coins are off and
    // leaves the card this tall.
    RectTransform* panel = nullptr;
    GameObject* coinsOffer = nullptr;
    float panelHeightWithoutCoins = 0;
};

class HintScreen : public BaseScreen {
public:
    void Setup(const HintScreenControls& controls);

    void Show(std::function<void()> gainHints, std::function<void()> showShop);
    void Close();
    bool IsShown() const;

    void TryPurchaseForCoins();
    void TryShowRewarded();

    const EconomyConfig& Economy() const { return _economy; }
    std::string_view ScreenTypeName() const override { return "HintScreen"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReadEconomy();
    void RefreshAdsButton();
    void ShowCoinsOffer(bool shown);
    void RefreshBalance(int coins);
    void OnRewardedAvailabilityChanged(bool available);

    Ref<Button> _closeButton;
    Ref<Button> _faderButton;
    Ref<Button> _adsButton;
    Ref<Button> _coinsButton;
    Ref<Text> _priceText;
    Ref<Text> _balanceText;
    Ref<Text> _messageText;
    Ref<PopupAnimation> _popupAnimation;
    Ref<RectTransform> _panel;
    Ref<GameObject> _coinsOffer;
    float _panelHeightWithCoins = 0;
    float _panelHeightWithoutCoins = 0;
    ButtonBindings _bindings;

    std::function<void()> _gainHints;
    std::function<void()> _showShop;
    EconomyConfig _economy;
};

}  // namespace jigsaw
