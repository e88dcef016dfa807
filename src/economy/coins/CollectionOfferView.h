// The buy-all bar of a collection's picture list: one button with the old price struck through and
// the discounted one beside a coin. Show() fills it from the collection's offer, or hides it when
// there is none (a single locked picture is bought on its own). Tappable: <name>BuyAll.
#pragma once

#include <string>
#include <string_view>

#include "economy/coins/CoinUnlock.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;

struct CollectionOfferView {
    static constexpr float BarHeight = 200;
    // The strike line reaches this far past the old price's text, half on each side.
    static constexpr float LineOverhang = 80;

    // Built hidden along the bottom of parent.
    static CollectionOfferView Build(Transform& parent, const std::string& name);

    enum class BuyResult { Bought, TooFewCoins, NoOffer };

    // Works out the collection's offer with the economy in effect and shows it.
    CollectionOffer Calculate(std::string_view collection, const PuzzleModel& model) const;
    // Works the offer out again (a picture may have been unlocked since it was shown, and only those
    // still locked are paid for) and buys it; the bar hides once bought or when nothing is left.
    BuyResult Buy(std::string_view collection, const PuzzleModel& model, CollectionOffer& offer) const;
    void Show(const CollectionOffer& offer) const;
    bool IsShown() const;

    Ref<Button> buyButton;
    Ref<Text> oldCostText;
    Ref<Text> newCostText;
    Ref<GameObject> line;
};

}  // namespace jigsaw
