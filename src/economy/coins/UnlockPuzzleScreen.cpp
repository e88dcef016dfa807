/*
 * Runs the unlock popup of a locked picture, which offers either coins or a rewarded advert.
 * BuildLayout creates the parts for this screen and for subclasses, which pass their own name
 * prefix. Show stores the entry and the economy settings that the later steps read, sets up the
 * offer and preview, and then plays the opening. Both ways of paying meet in UnlockPuzzle, which
 * unlocks the entry and calls OnPuzzleUnlocked to close the popup and start what follows. The
 * steps in between are virtual, so a subclass can change the offer, the purchase or the ending.
 */
#include "economy/coins/UnlockPuzzleScreen.h"

#include <fmt/format.h>

#include <utility>

#include "content/catalogue/TextureAvailabilityState.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "economy/coins/CoinBalance.h"
#include "economy/coins/CoinUnlock.h"
#include "economy/coins/CoinsAnalytics.h"
#include "economy/coins/ShopScreen.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/skin/SkinTextures.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

namespace {

constexpr Vector2 PanelSize{900, 1280};
constexpr Vector2 OfferButtonSize{740, 136};
// Measured from the panel's centre, whose lower edge is at -640. Two stacked buttons reach down to
// -618, so a larger spacing or button height soon leaves the panel.
constexpr float ButtonAreaCentreY = -465;
constexpr float ButtonSpacing = 170;

// An offer button with an icon on the left of its label.
Button& OfferButton(RectTransform& panel, const std::string& name, const char* icon, Color iconColor,
                    ButtonStyle style, std::string_view label) {
    Button& button = UiFactory::TextButton(panel, name, label, style, OfferButtonSize);
    Text& glyph = UiFactory::Icon(button.GetTransform(), "Icon", icon, 84, iconColor);
    RectOf(glyph).SetAnchoredPosition({-OfferButtonSize.x / 2 + 90, 0});
    return button;
}

// Returns null when the button has no "Label" child; ShowCoinOffer then skips the price.
Text* LabelOf(Button& button) {
    Transform* label = button.GetTransform().Find("Label");
    return label != nullptr ? label->GetGameObject().GetComponent<Text>() : nullptr;
}

}  // namespace

UnlockPuzzleScreen& UnlockPuzzleScreen::Build(Transform& parent, ShopScreen* shop) {
    GameObject& root = parent.GetGameObject().GetScene().CreateUIObject("UnlockPuzzleScreen", &parent);
    auto& screen = root.AddComponent<UnlockPuzzleScreen>();
    BuildLayout(screen, root, "UnlockPuzzle", "shop_unlock_puzzle_title", shop);
    return screen;
}

// Each named part gets the prefix, which keeps the objects of two popups apart and lets a subclass
// find a part by its path.
void UnlockPuzzleScreen::BuildLayout(UnlockPuzzleScreen& screen, GameObject& root, const std::string& prefix,
                                     const char* titleKey, ShopScreen* shop) {
    const UiSkin& skin = UiSkin::Get();
    const UiPalette& p = skin.palette;
    RectOf(root.GetTransform()).Stretch();
    screen._shopScreen = shop;

    CanvasGroup& fader = UiFactory::Fader(root.GetTransform(), prefix + "Fader");
    screen._faderButton = &fader.GetGameObject().AddComponent<Button>();
    RectTransform& panel = UiFactory::Panel(root.GetTransform(), prefix + "Panel", PanelSize, p.surface,
                                            skin.metrics.radiusLarge);
    screen.SetupAnimation(fader, panel.GetGameObject().AddComponent<CanvasGroup>());

    // The picture in a soft frame, with a lock badge on its lower edge.
    RectTransform& frame = UiFactory::Panel(panel, prefix + "PreviewFrame", {800, 640}, p.surfaceAlt,
                                            skin.metrics.radiusMedium, false);
    // The frame's centre lies at 640 - 370 = 270, so with its height of 640 it starts 50 below the
    // panel's top.
    frame.SetAnchoredPosition({0, PanelSize.y / 2 - 370});
    GameObject& previewGo = root.GetScene().CreateUIObject(prefix + "Preview", &frame);
    RectOf(previewGo.GetTransform()).Stretch(18, 18, 18, 18);
    Image& preview = previewGo.AddComponent<Image>();
    preview.SetRaycastTarget(false);
    screen._preview = &preview;
    GameObject& lockGo = root.GetScene().CreateUIObject(prefix + "LockBadge", &frame);
    RectOf(lockGo.GetTransform()).SetSizeDelta({150, 150});
    // Half the frame's height down, so the badge's centre sits on the lower edge and half of it
    // hangs below.
    RectOf(lockGo.GetTransform()).SetAnchoredPosition({0, -320});
    auto& lockBg = lockGo.AddComponent<Image>();
    lockBg.SetSprite(SkinTextures::Circle(150));
    lockBg.SetColor(p.primary);
    lockBg.SetRaycastTarget(false);
    UiFactory::Icon(lockGo.GetTransform(), "Icon", "lock", 86, p.textOnPrimary);

    Text& heading = UiFactory::LocalizedLabel(panel, prefix + "Title", titleKey, TextStyle::Title, p.textPrimary,
                                              TextAnchor::MiddleCenter, true);
    RectOf(heading).SetSizeDelta({800, 90});
    RectOf(heading).SetAnchoredPosition({0, -170});
    Text& hint = UiFactory::LocalizedLabel(panel, prefix + "Subtitle", "shop_unlock_puzzle_subtitle", TextStyle::Body,
                                           p.textSecondary);
    RectOf(hint).SetSizeDelta({800, 60});
    RectOf(hint).SetAnchoredPosition({0, -250});

    Button& coins = OfferButton(panel, prefix + "CoinsButton", "monetization_on", p.gold, ButtonStyle::Primary, "0");
    screen._currencyPurchaseButton = &coins;
    screen._currencyPurchasePrice = LabelOf(coins);
    Button& ads = UiFactory::Localize(
        OfferButton(panel, prefix + "AdsButton", "play_circle_filled", p.textOnPrimary, ButtonStyle::Success, ""),
        "shop_offer_title");
    screen._adsButton = &ads;
    // The group lets OnRewardedAvailabilityChanged fade the button together with its icon and
    // label, while it still takes taps.
    screen._adsButtonView = &ads.GetGameObject().AddComponent<CanvasGroup>();

    Button& cancel = UiFactory::IconButton(panel, prefix + "CancelButton", "close", ButtonStyle::Light, 100);
    cancel.GetRectTransform().SetAnchors({1, 1}, {1, 1});
    cancel.GetRectTransform().SetAnchoredPosition({-40, -40});
    screen._cancelButton = &cancel;

    Ref<UnlockPuzzleScreen> self(&screen);
    // ClosePanel and the purchase step are virtual, so these listeners reach a subclass's versions
    // although the Ref is of the base type.
    auto close = [self] {
        if (self) self->ClosePanel();
    };
    screen._faderButton->onClick.AddListener(close);
    screen._cancelButton->onClick.AddListener(close);
    screen._adsButton->onClick.AddListener([self] {
        if (self) self->OnAdsButton();
    });
    screen._currencyPurchaseButton->onClick.AddListener([self] {
        if (self) self->TryPurchaseOnGameCurrency();
    });
    root.SetActive(false);
}

// Takes what happens after an unlock: this class calls the first function, UnlockCollectionScreen
// the second. An empty one is skipped.
void UnlockPuzzleScreen::SetPuzzleGameStateController(std::function<void()> showPanelNewGame,
                                                      std::function<void()> showCollectionDetailsPanel) {
    _showPanelNewGame = std::move(showPanelNewGame);
    _showCollectionDetailsPanel = std::move(showCollectionDetailsPanel);
}

void UnlockPuzzleScreen::Show(ModelPtr entry) {
    if (!entry) {
        Log::Warning("UnlockPuzzleScreen: Show without an entry");
        return;
    }
    _textureModel = std::move(entry);
    _economyConfig = CoinUnlock::CurrentEconomy();
    Log::Info("{}: Show {}", "UnlockPuzzleScreen", _textureModel->Name);
    // An entry that is already open needs no offer: the popup stays closed and the player goes
    // straight on to what follows an unlock.
    if (!CoinUnlock::IsLocked(*_textureModel)) {
        OnPuzzleUnlocked();
        return;
    }
    CoinsAnalytics::Send(CoinsAnalyticsEvent::BtnMainListBlockedPuzzleClicked);
    // The buttons and the picture are set before PlayShow, so the popup does not open with those
    // of the previous entry.
    SetupButtons();
    SetPreview(_textureModel);
    PlayShow();
    AnalyticsOnShow();
}

void UnlockPuzzleScreen::AnalyticsOnShow() {}

// Shows exactly one offer. Coins appear when they are enabled and the picture's state is
// GameCurrency; in the other cases the advert does, so a coin picture can still be unlocked while
// coins are off.
void UnlockPuzzleScreen::SetupButtons() {
    const bool coinsOn = UserDataStorage::IsCoinsEnabled();
    const bool coinPicture = _textureModel->State == static_cast<int>(TextureAvailabilityState::GameCurrency);
    ShowAdsOffer(!(coinsOn && coinPicture));
    ShowCoinOffer(coinsOn && coinPicture, _economyConfig.UnlockPuzzlePrice);
}

void UnlockPuzzleScreen::ShowAdsOffer(bool shown) {
    // Removed before it may be added again, so opening the popup repeatedly does not register the
    // handler twice. It also ends the listening when the offer is hidden.
    RewardedAds::AvailabilityChanged.Remove(this, &UnlockPuzzleScreen::OnRewardedAvailabilityChanged);
    if (_adsButton) _adsButton->GetGameObject().SetActive(shown);
    if (shown) {
        RewardedAds::AvailabilityChanged.Add(this, &UnlockPuzzleScreen::OnRewardedAvailabilityChanged);
        // The event reports only changes, so the present state is read once by hand.
        OnRewardedAvailabilityChanged(RewardedAds::IsAvailable(RewardedAdsId));
    }
    PlaceButtons();
}

void UnlockPuzzleScreen::ShowCoinOffer(bool shown, int price) {
    if (_currencyPurchaseButton) _currencyPurchaseButton->GetGameObject().SetActive(shown);
    if (_currencyPurchasePrice) _currencyPurchasePrice->SetText(fmt::format("{0}", price));
    PlaceButtons();
}

void UnlockPuzzleScreen::PlaceButtons() {
    // The shown offers stack, coins first, centred in the button area.
    const Button* buttons[] = {_currencyPurchaseButton.Get(), _adsButton.Get()};
    int shown = 0;
    // Tests each button's own active flag, as the buttons are placed before PlayShow, when the
    // popup itself may still be inactive.
    for (const Button* button : buttons) shown += button != nullptr && button->GetGameObject().IsActiveSelf() ? 1 : 0;
    // One button sits at -465. With two, the first is at -465 + 85 = -380 and the next 170 lower
    // at -550, so the pair stays centred on the same point.
    float y = ButtonAreaCentreY + (shown - 1) * ButtonSpacing / 2;
    for (Button* button : {_currencyPurchaseButton.Get(), _adsButton.Get()}) {
        if (button == nullptr || !button->GetGameObject().IsActiveSelf()) continue;
        button->GetRectTransform().SetAnchoredPosition({0, y});
        y -= ButtonSpacing;
    }
}

void UnlockPuzzleScreen::OnRewardedAvailabilityChanged(bool available) {
    if (!_adsButtonView) {
        CrashReportLog::Append("Ads button is null in unlock puzzle screen");
        return;
    }
    _isAdsAvailable = available;
    // Only the look changes. The button stays clickable so that OnAdsButton can react to a tap
    // while no advert is ready.
    _adsButtonView->SetAlpha(available ? 1.0f : _inactiveAdsAlpha);
}

void UnlockPuzzleScreen::SetPreview(const ModelPtr& entry) {
    if (!_preview) return;
    TexturePtr texture = entry->Texture;
    TexturesController* textures = TexturesController::Instance();
    // The entry's own texture comes first; the controller is asked only when there is none.
    if (!texture && textures != nullptr) texture = textures->TryLoadTexture(entry->Name, false);
    if (texture) {
        _preview->SetSprite(UiSprite::FromTexture(texture));
        // White leaves the texture's colours as they are and clears the faded tint a placeholder
        // may have left from an earlier entry.
        _preview->SetColor(Color::White());
    } else {
        // Not loaded and not cached: a soft placeholder until the player comes back.
        const UiPalette& p = UiSkin::Get().palette;
        _preview->SetSprite(SkinTextures::VerticalGradient(p.primary, p.accent));
        _preview->SetColor(Color(1, 1, 1, 0.55f));
    }
}

// Returns true when the player may go on, which includes the case without a textures controller.
// Otherwise it runs the controller's no-internet check and returns false, and the caller stops.
bool UnlockPuzzleScreen::CheckConnection() {
    TexturesController* textures = TexturesController::Instance();
    if (textures == nullptr || textures->IsInternetConnectionReachable()) return true;
    textures->CheckNoInternet();
    return false;
}

void UnlockPuzzleScreen::OnAdsButton() {
    if (!_isAdsAvailable) {
        if (TexturesController* textures = TexturesController::Instance()) textures->CheckNoInternet();
        return;
    }
    if (!CheckConnection()) return;
    CoinsAnalytics::Send(CoinsAnalyticsEvent::BtnUnblockPuzzleRewardedSelected,
                         PreferenceStore::Main().GetString(Constants::SELECTED_SPRITE));
    // The advert may report after the popup closed; the picture is unlocked all the same.
    Ref<UnlockPuzzleScreen> self(this);
    // Keeps the picture this advert is for, as another Show could replace _textureModel while the
    // advert plays.
    ModelPtr entry = _textureModel;
    RewardedAds::Show(
        RewardedAdsId,
        [self, entry] {
            // With the screen gone there is nothing to close or open, so only the entry is
            // unlocked.
            if (!self) {
                CoinUnlock::UnlockEntry(*entry);
                return;
            }
            // Puts the advert's picture back, so UnlockPuzzle and the analytics after it work on
            // that one and not on a later selection.
            self->_textureModel = entry;
            self->UnlockPuzzle();
        },
        [entry] { Log::Info("UnlockPuzzleScreen: rewarded advert ended without a reward, {} stays locked", entry->Name); });
}

void UnlockPuzzleScreen::TryPurchaseOnGameCurrency() {
    CoinsAnalytics::Send(CoinsAnalyticsEvent::ActionBtnUnblockPuzzlePurchaseOnGameCurrency);
    // The coins are taken first and the picture is unlocked only if that succeeds. The price comes
    // from the settings read in Show, the same ones the button's label was made from.
    if (!CoinBalance::TrySpend(_economyConfig.UnlockPuzzlePrice)) {
        OpenShop();
        return;
    }
    UnlockPuzzle();
}

// This popup is not closed, so the player can get coins and then press the button again. The shop
// is made the last sibling to draw above it.
void UnlockPuzzleScreen::OpenShop() {
    if (!_shopScreen) {
        Log::Warning("UnlockPuzzleScreen: not enough coins and no shop to open");
        return;
    }
    _shopScreen->GetTransform().SetAsLastSibling();
    _shopScreen->Show();
}

// The common end of a coin purchase and a watched advert. The entry is unlocked before
// OnPuzzleUnlocked, so the follow-up function already finds it open.
void UnlockPuzzleScreen::UnlockPuzzle() {
    if (!_textureModel) return;
    CoinUnlock::UnlockEntry(*_textureModel);
    OnPuzzleUnlocked();
}

void UnlockPuzzleScreen::OnPuzzleUnlocked() {
    CoinsAnalytics::Send(CoinsAnalyticsEvent::EventUnblockPuzzle, _textureModel->Name);
    // Closes before the follow-up function runs, so the hiding has begun when the next panel is
    // asked for.
    ClosePanel();
    if (_showPanelNewGame) _showPanelNewGame();
}

void UnlockPuzzleScreen::ClosePanel() { PlayHide(); }

// Ends the listening that ShowAdsOffer began. Nothing adds it again on enable; the next Show does
// so through SetupButtons.
void UnlockPuzzleScreen::OnDisable() {
    RewardedAds::AvailabilityChanged.Remove(this, &UnlockPuzzleScreen::OnRewardedAvailabilityChanged);
}

}  // namespace jigsaw
