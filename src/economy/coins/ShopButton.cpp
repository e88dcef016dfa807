/*
 * Builds the coin pill and keeps its amount in line with the stored balance. Build creates the
 * widgets, attaches the component to the holder and links the tap to OnClick; CurrencyChanged then
 * drives OnCurrencyChanged while the component is enabled. A tap is reported to analytics and
 * opens the shop screen if one has been set.
 */
#include "economy/coins/ShopButton.h"

#include <fmt/format.h>

#include "content/store/UserDataStorage.h"
#include "economy/coins/CoinsAnalytics.h"
#include "economy/coins/ShopScreen.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/skin/SkinTextures.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

namespace {

constexpr Vector2 PillSize{340, 110};

}  // namespace

ShopButton& ShopButton::Build(Transform& parent, ShopScreen* shop) {
    const UiSkin& skin = UiSkin::Get();
    const UiPalette& p = skin.palette;
    // The component sits on a holder so it keeps listening while the button itself is hidden.
    GameObject& holder = parent.GetGameObject().GetScene().CreateUIObject("ShopButtonHolder", &parent);
    RectOf(holder.GetTransform()).SetSizeDelta(PillSize);

    // A corner radius of half the height, 55, makes the ends full semicircles.
    RectTransform& pill = UiFactory::Panel(holder.GetTransform(), "ShopButton", PillSize, p.surface, PillSize.y / 2);
    // The panel's rounded face is its "Background" child; it tints on press and takes the taps.
    auto& button = pill.GetGameObject().AddComponent<Button>();
    if (Transform* background = pill.Find("Background")) {
        if (Image* face = background->GetGameObject().GetComponent<Image>()) {
            face->SetRaycastTarget(true);
            button.SetTargetGraphic(face);
        }
    }

    Text& coin = UiFactory::Icon(pill, "ShopButtonCoin", "monetization_on", 84, p.gold);
    // Offsets are from the pill's centre: -340 / 2 + 58 = -112, which is 58 in from the left edge.
    // The plus badge sits likewise at 170 - 52 = 118.
    RectOf(coin).SetAnchoredPosition({-PillSize.x / 2 + 58, 0});
    Text& amount = UiFactory::Label(pill, "ShopButtonCurrencyAmount", "0", TextStyle::Heading, p.textPrimary,
                                    TextAnchor::MiddleCenter, true);
    RectOf(amount).SetSizeDelta({170, 80});
    RectOf(amount).SetAnchoredPosition({-2, 0});
    GameObject& plusGo = holder.GetScene().CreateUIObject("ShopButtonPlus", &pill);
    RectOf(plusGo.GetTransform()).SetSizeDelta({76, 76});
    RectOf(plusGo.GetTransform()).SetAnchoredPosition({PillSize.x / 2 - 52, 0});
    auto& plusBg = plusGo.AddComponent<Image>();
    plusBg.SetSprite(SkinTextures::Circle(76));
    plusBg.SetColor(p.success);
    plusBg.SetRaycastTarget(false);
    UiFactory::Icon(plusGo.GetTransform(), "Icon", "add", 56, p.textOnPrimary);

    auto& shopButton = holder.AddComponent<ShopButton>();
    shopButton._button = &button;
    shopButton._currencyAmount = &amount;
    shopButton._shopScreen = shop;
    // The listener holds a Ref and tests it, so a tap does nothing once the component is gone.
    Ref<ShopButton> self(&shopButton);
    button.onClick.AddListener([self] {
        if (self) self->OnClick();
    });
    // The fields are set after AddComponent, so an OnEnable run during it would find them empty;
    // this call fills in the amount and visibility now that they are set.
    shopButton.OnCurrencyChanged(UserDataStorage::Currency());
    return shopButton;
}

void ShopButton::SetShopScreen(ShopScreen* shop) { _shopScreen = shop; }

void ShopButton::OnEnable() {
    UserDataStorage::CurrencyChanged.Add(this, &ShopButton::OnCurrencyChanged);
    // Changes made while disabled were not heard, because OnDisable unsubscribes, so the current
    // balance is read afresh.
    OnCurrencyChanged(UserDataStorage::Currency());
}

void ShopButton::OnDisable() { UserDataStorage::CurrencyChanged.Remove(this, &ShopButton::OnCurrencyChanged); }

void ShopButton::OnCurrencyChanged(int balance) {
    if (_currencyAmount) _currencyAmount->SetText(fmt::format("{0}", balance));
    // The coins setting is looked up just when this runs, so switching it shows on the button at
    // the next balance change or enabling.
    if (_button) _button->GetGameObject().SetActive(UserDataStorage::IsCoinsEnabled());
}

void ShopButton::OnClick() {
    CoinsAnalytics::Send(CoinsAnalyticsEvent::EventCoinsProfileSelected);
    Log::Info("ShopButton: OnClick");
    if (_shopScreen) _shopScreen->Show();
}

}  // namespace jigsaw
