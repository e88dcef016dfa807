// The unlock popup of a locked picture: pay coins (for a coin picture, with coins on) or watch a
// rewarded advert (an advert picture, or any locked picture with coins off). Too few coins opens the
// shop over it. Once unlocked it closes and asks the loading flow for the difficulty panel.
// Interactive objects (prefix "UnlockPuzzle"): UnlockPuzzleFader, UnlockPuzzleCancelButton,
// UnlockPuzzleAdsButton, UnlockPuzzleCoinsButton.
#pragma once

#include <functional>
#include <string>

#include "content/catalogue/PuzzleModel.h"
#include "content/config/EconomyConfig.h"
#include "economy/coins/CoinPopup.h"
#include "economy/coins/RewardedAds.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class ShopScreen;
class Text;
class Transform;

class UnlockPuzzleScreen : public CoinPopup {
public:
    static constexpr int RewardedAdsId = RewardedAds::RewardedUnblockPuzzle;
    using ModelPtr = PuzzleModel::ModelPtr;

    // Builds the popup stretched over parent, hidden; shop (may be null) opens when coins are short.
    static UnlockPuzzleScreen& Build(Transform& parent, ShopScreen* shop);

    // The loading flow's steps after an unlock: the difficulty panel, the collection detail list.
    void SetPuzzleGameStateController(std::function<void()> showPanelNewGame,
                                      std::function<void()> showCollectionDetailsPanel);

    virtual void Show(ModelPtr entry);
    // The shared unlock step for the entry on show.
    void UnlockPuzzle();
    bool IsAdsAvailable() const { return _isAdsAvailable; }

protected:
    // Builds the layout under root; the collection screen names its objects with its own prefix.
    static void BuildLayout(UnlockPuzzleScreen& screen, GameObject& root, const std::string& prefix,
                            const char* titleKey, ShopScreen* shop);

    virtual void AnalyticsOnShow();
    virtual void SetupButtons();
    virtual void TryPurchaseOnGameCurrency();
    virtual void OnPuzzleUnlocked();
    virtual void ClosePanel();
    void OnDisable() override;

    void ShowCoinOffer(bool shown, int price);
    void ShowAdsOffer(bool shown);
    void OpenShop();
    void SetPreview(const ModelPtr& entry);
    // True when there is a connection (or nothing to ask); otherwise shows the no-connection screen.
    static bool CheckConnection();

    std::function<void()> _showPanelNewGame;
    std::function<void()> _showCollectionDetailsPanel;
    Ref<ShopScreen> _shopScreen;
    Ref<Image> _preview;
    Ref<Button> _faderButton;
    Ref<Button> _cancelButton;
    Ref<Button> _adsButton;
    Ref<CanvasGroup> _adsButtonView;
    float _inactiveAdsAlpha = 0.5f;
    Ref<Button> _currencyPurchaseButton;
    Ref<Text> _currencyPurchasePrice;
    ModelPtr _textureModel;
    EconomyConfig _economyConfig;
    bool _isAdsAvailable = false;

private:
    void OnAdsButton();
    void OnRewardedAvailabilityChanged(bool available);
    void PlaceButtons();
};

}  // namespace jigsaw
