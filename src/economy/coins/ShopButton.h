// The coin balance button of the menus: shows the balance, refreshed on every change, and opens the
// shop. Hidden while coins are off. Interactive object: ShopButton.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/core/UiBehaviour.h"

namespace jigsaw {

class Button;
class ShopScreen;
class Text;
class Transform;

class ShopButton : public UiBehaviour {
public:
    // Builds the pill under parent (centre anchors; the caller places it); shop may be null.
    static ShopButton& Build(Transform& parent, ShopScreen* shop);

    void OnCurrencyChanged(int balance);
    void OnClick();
    void SetShopScreen(ShopScreen* shop);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Button> _button;
    Ref<Text> _currencyAmount;
    Ref<ShopScreen> _shopScreen;
};

}  // namespace jigsaw
