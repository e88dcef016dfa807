/*
 * Builds the coin shop popup in code and keeps its balance, reward amount and advert button in
 * step with the rest of the game. Build creates the object tree, hands the parts that change later
 * to the ShopScreen component, wires the clicks and leaves the root inactive. While enabled, the
 * screen listens for advert availability and balance changes; both only report changes, so
 * OnEnable and Start also read the current values. A press on the advert button runs
 * TryShowRewardedAds, whose reward callback adds the coins, while the balance label is written
 * only by OnCurrencyChanged.
 */
#include "economy/coins/ShopScreen.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/store/UserDataStorage.h"
#include "economy/coins/CoinBalance.h"
#include "economy/coins/CoinUnlock.h"
#include "economy/coins/CoinsAnalytics.h"
#include "platform/ads/overlay/AdOverlayPresenter.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/skin/SkinTextures.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

namespace {

// Shared by the header band and the panel so that the band spans the full width; FitPanel writes
// it again with each new height.
constexpr float PanelWidth = 960;

// Top-centre placement inside a panel: x from the centre, y from the top edge.
void PlaceTop(RectTransform& rt, float x, float yFromTop) {
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
    rt.SetPivot({0.5f, 1});
    // The y axis points up, so a distance from the top becomes negative: 670 gives -670, which
    // puts the element's top edge 670 below the panel's. As anchor and pivot are both at the top,
    // this distance holds when FitPanel shortens the panel.
    rt.SetAnchoredPosition({x, -yFromTop});
}

Image& Picture(Transform& parent, const char* name, UiSprite sprite, Color color, Vector2 size) {
    GameObject& go = parent.GetGameObject().GetScene().CreateUIObject(name, &parent);
    RectOf(go.GetTransform()).SetSizeDelta(size);
    auto& image = go.AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    // The pictures are decoration, so they must not catch taps meant for what lies beneath them.
    image.SetRaycastTarget(false);
    return image;
}

// The band covers 0 to 300 from the panel's top and the halo of BuildBalance starts at 170, so the
// two overlap by 130. Moving one means moving the other.
void BuildHeader(RectTransform& panel) {
    const UiSkin& skin = UiSkin::Get();
    const UiPalette& p = skin.palette;
    RectTransform& band = UiFactory::Panel(panel, "ShopHeader", {PanelWidth, 300}, p.gold, skin.metrics.radiusLarge, false);
    PlaceTop(band, 0, 0);
    Text& title = UiFactory::LocalizedLabel(band, "ShopTitle", "shop_title", TextStyle::Title, p.textOnPrimary,
                                   TextAnchor::MiddleCenter, true);
    PlaceTop(RectOf(title), 0, 50);
    RectOf(title).SetSizeDelta({700, 90});
}

// Returns the amount label, the one part that changes later. Its "0" stands only until OnEnable
// passes the real balance to OnCurrencyChanged.
Text& BuildBalance(RectTransform& panel) {
    const UiPalette& p = UiSkin::Get().palette;
    Image& ring = Picture(panel, "ShopCoinHalo", SkinTextures::Circle(260), p.surface, {260, 260});
    PlaceTop(RectOf(ring), 0, 170);
    Text& coin = UiFactory::Icon(ring.GetTransform(), "ShopCoinIcon", "monetization_on", 220, p.gold);
    RectOf(coin).SetAnchoredPosition({0, 0});
    Text& caption = UiFactory::LocalizedLabel(panel, "ShopBalanceCaption", "shop_your_coins", TextStyle::Caption, p.textSecondary);
    PlaceTop(RectOf(caption), 0, 450);
    RectOf(caption).SetSizeDelta({600, 50});
    Text& amount = UiFactory::Label(panel, "ShopBalanceAmount", "0", TextStyle::Display, p.textPrimary,
                                    TextAnchor::MiddleCenter, true);
    PlaceTop(RectOf(amount), 0, 505);
    RectOf(amount).SetSizeDelta({700, 110});
    return amount;
}

// Carries the parts of the offer that ShopScreen updates at run time from the builder to Build,
// which stores them in its Ref fields.
struct AdsOffer {
    Button* button;
    Text* amount;
    Text* unavailable;
};

AdsOffer BuildAdsOffer(RectTransform& panel) {
    const UiSkin& skin = UiSkin::Get();
    const UiPalette& p = skin.palette;
    RectTransform& card = UiFactory::Panel(panel, "ShopRewardedOffer", {860, 340}, p.surfaceAlt, skin.metrics.radiusMedium, false);
    PlaceTop(card, 0, 670);
    Image& badge = Picture(card, "ShopVideoBadge", SkinTextures::Circle(150), p.primary, {150, 150});
    RectOf(badge).SetAnchoredPosition({-330, 70});
    UiFactory::Icon(badge.GetTransform(), "ShopVideoIcon", "smart_display", 96, p.textOnPrimary);
    Text& title = UiFactory::LocalizedLabel(card, "ShopOfferTitle", "shop_offer_title", TextStyle::Heading, p.textPrimary,
                                   TextAnchor::MiddleLeft, true);
    RectOf(title).SetSizeDelta({560, 70});
    RectOf(title).SetAnchoredPosition({50, 105});
    Text& subtitle = UiFactory::LocalizedLabel(card, "ShopOfferSubtitle", "shop_offer_subtitle", TextStyle::Caption,
                                      p.textSecondary, TextAnchor::MiddleLeft);
    RectOf(subtitle).SetSizeDelta({560, 50});
    RectOf(subtitle).SetAnchoredPosition({50, 45});

    Button& button = UiFactory::TextButton(card, "ShopAdsButton", "0", ButtonStyle::Success, {780, 120});
    RectOf(button).SetAnchoredPosition({0, -85});
    // Relies on TextButton naming its text child "Label"; the name has to stay the same in both
    // places.
    Text* label = button.GetGameObject().GetTransform().Find("Label")->GetGameObject().GetComponent<Text>();
    // "[play]   [coin] 40": the reward reads at the centre, the play mark says it is a video.
    RectTransform& labelRt = RectOf(*label);
    // With both anchors on one point the size delta is the label's real size. At 220 wide and
    // centred on 108 it runs from -2 to 218, so the left-aligned number starts just right of the
    // coin icon at -70, however many digits it has.
    labelRt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    labelRt.SetSizeDelta({220, 100});
    labelRt.SetAnchoredPosition({108, 0});
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->SetFontSize(UiFactory::FontSize(TextStyle::Title));
    Text& play = UiFactory::Icon(button.GetTransform(), "ShopAdsPlayIcon", "play_circle_filled", 80, p.textOnPrimary);
    RectOf(play).SetAnchoredPosition({-300, 0});
    Text& coin = UiFactory::Icon(button.GetTransform(), "ShopAdsCoinIcon", "monetization_on", 84, p.gold);
    RectOf(coin).SetAnchoredPosition({-70, 0});

    // A child of the panel, not of the card, so it is placed from the panel's top: the card ends
    // at 670 + 340 = 1010 and this line starts 20 below it.
    Text& unavailable = UiFactory::LocalizedLabel(panel, "ShopAdsUnavailableText", "shop_no_video", TextStyle::Caption,
                                                  p.textSecondary);
    PlaceTop(RectOf(unavailable), 0, 1030);
    RectOf(unavailable).SetSizeDelta({860, 50});
    return {&button, label, &unavailable};
}

// Adds one row of the "more ways" list, y units below the panel's top. The child names repeat from
// row to row, so a lookup has to go through the row's own name.
void BuildTip(RectTransform& panel, const char* name, float y, const char* icon, Color tint, const char* titleKey,
              const char* subtitleKey) {
    const UiSkin& skin = UiSkin::Get();
    const UiPalette& p = skin.palette;
    RectTransform& row = UiFactory::Panel(panel, name, {860, 176}, p.surface, skin.metrics.radiusMedium, true);
    PlaceTop(row, 0, y);
    // The disc is a faint wash of the same tint that the icon on it shows in full.
    Image& badge = Picture(row, "Badge", SkinTextures::Circle(112), tint.WithAlpha(0.16f), {112, 112});
    RectOf(badge).SetAnchoredPosition({-340, 0});
    UiFactory::Icon(badge.GetTransform(), "Icon", icon, 68, tint);
    Text& head =
        UiFactory::LocalizedLabel(row, "Title", titleKey, TextStyle::Body, p.textPrimary, TextAnchor::MiddleLeft, true);
    RectOf(head).SetSizeDelta({640, 60});
    RectOf(head).SetAnchoredPosition({80, 28});
    Text& body =
        UiFactory::LocalizedLabel(row, "Subtitle", subtitleKey, TextStyle::Caption, p.textSecondary, TextAnchor::MiddleLeft);
    RectOf(body).SetSizeDelta({640, 50});
    RectOf(body).SetAnchoredPosition({80, -30});
}

void BuildWaysToEarn(RectTransform& panel) {
    const UiPalette& p = UiSkin::Get().palette;
    Text& heading = UiFactory::LocalizedLabel(panel, "ShopMoreWaysTitle", "shop_more_ways", TextStyle::Heading, p.textPrimary,
                                     TextAnchor::MiddleLeft, true);
    PlaceTop(RectOf(heading), 0, 1120);
    RectOf(heading).SetSizeDelta({860, 70});
    BuildTip(panel, "ShopTipFinishPuzzle", 1220, "extension", p.primary, "shop_tip_finish_title",
             "shop_tip_finish_subtitle");
    // Each row is 176 high, so the first ends at 1396 and this one starts 24 below it. It ends at
    // 1596, which leaves 124 free in a panel of the preferred height 1720.
    BuildTip(panel, "ShopTipSpecialPiece", 1420, "auto_awesome", p.accent, "shop_tip_special_title",
             "shop_tip_special_subtitle");
}

}  // namespace

ShopScreen& ShopScreen::Build(Transform& parent) {
    const UiSkin& skin = UiSkin::Get();
    GameObject& root = parent.GetGameObject().GetScene().CreateUIObject("ShopScreen", &parent);
    RectOf(root.GetTransform()).Stretch();
    auto& shop = root.AddComponent<ShopScreen>();

    CanvasGroup& fader = UiFactory::Fader(root.GetTransform(), "ShopFader");
    // The dimmed background becomes a button of its own, so a tap beside the panel closes the
    // shop.
    shop._faderCloseButton = &fader.GetGameObject().AddComponent<Button>();

    // This height is only a starting value: FitPanel sets the size again on each enable.
    RectTransform& panel = UiFactory::Panel(root.GetTransform(), "ShopPanel", {PanelWidth, shop._preferredPopupHeight},
                                            skin.palette.background, skin.metrics.radiusLarge);
    shop._panel = &panel;
    shop.SetupAnimation(fader, panel.GetGameObject().AddComponent<CanvasGroup>());
    BuildHeader(panel);
    shop._balanceText = &BuildBalance(panel);
    const AdsOffer offer = BuildAdsOffer(panel);
    shop._adsButton = offer.button;
    shop._adsRewardedCurrencyText = offer.amount;
    shop._adsUnavailableText = offer.unavailable;
    BuildWaysToEarn(panel);
    Button& close = UiFactory::IconButton(panel, "ShopCloseButton", "close", ButtonStyle::Light, 100);
    close.GetRectTransform().SetAnchors({1, 1}, {1, 1});
    close.GetRectTransform().SetAnchoredPosition({-80, -80});
    shop._closeButton = &close;

    // The listeners hold a Ref and test it on each click, so they do nothing once it no longer
    // points to a screen.
    Ref<ShopScreen> self(&shop);
    auto closeShop = [self] {
        if (self) self->ClosePopup();
    };
    shop._closeButton->onClick.AddListener(closeShop);
    shop._faderCloseButton->onClick.AddListener(closeShop);
    shop._adsButton->onClick.AddListener([self] {
        if (self) self->TryShowRewardedAds();
    });
    root.SetActive(false);
    return shop;
}

void ShopScreen::Show() {
    PlayShow();
    Log::Info("ShopScreen: Show");
}

void ShopScreen::ClosePopup() {
    PlayHide();
    Log::Info("ShopScreen: ClosePopup");
}

// Reads the economy settings once; later openings keep them. The label and the payment in
// TryShowRewardedAds use the same copy, so the player gets the number shown. Setting _started
// hands the availability check over to OnEnable for later openings.
void ShopScreen::Start() {
    _started = true;
    _economyConfig = CoinUnlock::CurrentEconomy();
    if (_adsRewardedCurrencyText) _adsRewardedCurrencyText->SetText(fmt::format("{0}", _economyConfig.RewardedAdsCurrency));
    CheckAdsAvailability(RewardedAds::IsAvailable(AdsPlacement));
}

void ShopScreen::OnEnable() {
    CoinPopup::OnEnable();
    RewardedAds::AvailabilityChanged.Add(this, &ShopScreen::CheckAdsAvailability);
    UserDataStorage::CurrencyChanged.Add(this, &ShopScreen::OnCurrencyChanged);
    // Changes made while the popup was disabled were not heard, so the label is brought up to date
    // here.
    OnCurrencyChanged(CoinBalance::Amount());
    // Fitted on each opening, as the banner may have appeared or gone since the last one.
    FitPanel();
    if (_started) CheckAdsAvailability(RewardedAds::IsAvailable(AdsPlacement));
}

void ShopScreen::OnDisable() {
    RewardedAds::AvailabilityChanged.Remove(this, &ShopScreen::CheckAdsAvailability);
    UserDataStorage::CurrencyChanged.Remove(this, &ShopScreen::OnCurrencyChanged);
}

// Keeps the button and the "no video" line opposite: one is usable exactly when the other is
// hidden. It serves both as the event handler and as a direct call.
void ShopScreen::CheckAdsAvailability(bool available) {
    if (_adsButton) _adsButton->SetInteractable(available);
    if (_adsUnavailableText) _adsUnavailableText->GetGameObject().SetActive(!available);
}

void ShopScreen::TryShowRewardedAds() {
    // Asked again at the moment of the press, as the button shows only the last state reported.
    if (!RewardedAds::IsAvailable(AdsPlacement)) {
        Log::Info("ShopScreen: no rewarded advert ready");
        return;
    }
    // Disables the button before the advert starts, so a second tap cannot ask for another one.
    CheckAdsAvailability(false);
    Log::Info("ShopScreen: TryShowRewardedAds");
    // The coins are paid even when the shop has been closed while the advert played.
    const int reward = _economyConfig.RewardedAdsCurrency;
    Ref<ShopScreen> self(this);
    // The reward callback captures only the number and so needs no living screen to pay out. The
    // other callback touches the button and therefore goes through the Ref.
    RewardedAds::Show(
        AdsPlacement,
        [reward] {
            CoinBalance::Add(reward);
            CoinsAnalytics::Send(CoinsAnalyticsEvent::IsRewardShow);
            Log::Info("ShopScreen: rewarded {} coins", reward);
        },
        [self] {
            Log::Info("ShopScreen: rewarded advert closed without a reward");
            // Without this the button would wait for the scheduler's next availability report.
            if (self) self->CheckAdsAvailability(RewardedAds::IsAvailable(AdsPlacement));
        });
}

void ShopScreen::OnCurrencyChanged(int balance) {
    if (_balanceText) _balanceText->SetText(fmt::format("{0}", balance));
}

// The panel stands between the screen's top and the advert banner's strip (when a banner shows), so
// none of it runs under the banner.
void ShopScreen::FitPanel() {
    if (!_panel) return;
    const std::shared_ptr<AdOverlayPresenter> overlay = AdOverlayPresenter::Installed();
    // Without an overlay, or with a strip of zero pixels, no room is kept for a banner.
    const float banner = overlay && overlay->BannerStripPixels() > 0.0f ? overlay->BannerStripHeight() : 0.0f;
    // The margin is kept at both ends. For a root 1920 high and a banner of 120 this gives 1920 -
    // 200 - 120 = 1600, less than the preferred 1720, so the panel becomes 1600 high.
    const float available = RectOf(*this).Size().y - 2 * _minVerticalOffset - banner;
    // A root without a usable height, for example 0, gives a negative result; the preferred height
    // is used then.
    const float height = available > 0 ? std::min(_preferredPopupHeight, available) : _preferredPopupHeight;
    _panel->SetSizeDelta({PanelWidth, height});
    // Moving up by half the banner centres the panel in the space left. In the example it rises by
    // 60, which leaves 100 above it and 220 below: the banner's 120 plus the margin.
    _panel->SetAnchoredPosition({0, banner * 0.5f});
}

}  // namespace jigsaw
