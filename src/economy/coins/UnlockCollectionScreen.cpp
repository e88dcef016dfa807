/*
 * Turns the single-picture unlock popup into one for a whole collection by overriding its steps.
 * The base class's Show stores the entry and the economy settings, then calls SetupButtons and
 * AnalyticsOnShow here; its coin button leads to TryPurchaseOnGameCurrency. A successful purchase
 * ends in OnPuzzleUnlocked, which opens the collection's details, not a new game.
 */
#include "economy/coins/UnlockCollectionScreen.h"

#include "content/store/UserDataStorage.h"
#include "economy/coins/CoinBalance.h"
#include "economy/coins/CoinUnlock.h"
#include "economy/coins/CoinsAnalytics.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {

UnlockCollectionScreen& UnlockCollectionScreen::Build(Transform& parent, ShopScreen* shop, PuzzleModel* model) {
    GameObject& root = parent.GetGameObject().GetScene().CreateUIObject("UnlockCollectionScreen", &parent);
    auto& screen = root.AddComponent<UnlockCollectionScreen>();
    BuildLayout(screen, root, "UnlockCollection", "shop_unlock_collection_title", shop);
    screen._puzzleModel = model;
    // BuildLayout has already bound the single-picture subtitle, so it is bound again to the
    // collection text. The path must match the names BuildLayout makes from the prefix.
    if (Transform* hint = root.GetTransform().Find("UnlockCollectionPanel/UnlockCollectionSubtitle"))
        LocalizedText::Bind(*hint->GetGameObject().GetComponent<Text>(), "shop_unlock_collection_subtitle");
    return screen;
}

PuzzleModel& UnlockCollectionScreen::Model() const {
    return _puzzleModel != nullptr ? *_puzzleModel : PuzzleModel::GetInstance();
}

// Gives 0 until Show has set an entry.
int UnlockCollectionScreen::CollectionPrice() const {
    return _textureModel ? CoinUnlock::CollectionPrice(_economyConfig, Model(), _textureModel->Name) : 0;
}

void UnlockCollectionScreen::AnalyticsOnShow() {
    CoinsAnalytics::Send(CoinsAnalyticsEvent::EventCollectionsBlockedCollectionSelected);
}

void UnlockCollectionScreen::SetupButtons() {
    // Collections are never offered for an advert.
    ShowAdsOffer(false);
    ShowCoinOffer(UserDataStorage::IsCoinsEnabled(), CollectionPrice());
}

void UnlockCollectionScreen::TryPurchaseOnGameCurrency() {
    CoinsAnalytics::Send(CoinsAnalyticsEvent::ActionBtnUnlockCollectionPurchaseOnGameCurrency);
    if (!CheckConnection()) return;
    // A failed purchase of whatever cause leads to the shop, and nothing is unlocked here.
    if (!CoinUnlock::TryBuyCollection(*_textureModel, Model(), _economyConfig)) {
        OpenShop();
        return;
    }
    OnPuzzleUnlocked();
}

// Show also comes here, without a payment, when the entry is not locked.
void UnlockCollectionScreen::OnPuzzleUnlocked() {
    Model().UnlockCollection(_textureModel->Name);
    CoinsAnalytics::Send(CoinsAnalyticsEvent::EventUnblockCollectionCoinsSelected, _textureModel->Name);
    ClosePanel();
    if (_showCollectionDetailsPanel) _showCollectionDetailsPanel();
}

void UnlockCollectionScreen::ClosePanel() {
    Log::Info("UnlockCollectionScreen: ClosePanel");
    UnlockPuzzleScreen::ClosePanel();
}

}  // namespace jigsaw
