// The hint screen, opened when the player asks for a hint with none left: more hints for coins or for
// a rewarded advert. The game controller opens it with Show(gainHints, showShop): gainHints grants the
// hints (its AddHintAfterRewarded(true)), showShop opens the coin shop when the coins fall short.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "content/config/EconomyConfig.h"
#include "gameplay/screens/BaseScreen.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class PopupAnimation;
class Text;

struct HintScreenControls {
    Button* closeButton = nullptr;
    Button* faderButton = nullptr;
    Button* adsButton = nullptr;
    Button* coinsButton = nullptr;
    Text* priceText = nullptr;
    Text* balanceText = nullptr;  // optional: the player's coins
    PopupAnimation* popupAnimation = nullptr;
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
    struct Binding {
        Ref<Button> button;
        int id = 0;
    };
    void Bind(const Ref<Button>& button, void (HintScreen::*action)());
    void ReadEconomy();
    void RefreshAdsButton();
    void RefreshBalance(int coins);
    void OnRewardedAvailabilityChanged(bool available);

    Ref<Button> _closeButton;
    Ref<Button> _faderButton;
    Ref<Button> _adsButton;
    Ref<Button> _coinsButton;
    Ref<Text> _priceText;
    Ref<Text> _balanceText;
    Ref<PopupAnimation> _popupAnimation;
    std::vector<Binding> _bindings;

    std::function<void()> _gainHints;
    std::function<void()> _showShop;
    EconomyConfig _economy;
};

}  // namespace jigsaw
