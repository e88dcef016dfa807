/*
 * Builds the buy-all bar and keeps it in step with a collection's offer. Calculate works the offer
 * out and passes it to Show, which fills or hides the button; Buy works it out again before
 * paying. Build attaches no click listener, so the owner of the view has to connect buyButton to
 * Buy. The view stores references to its widgets, not the offer.
 */
#include "economy/coins/CollectionOfferView.h"

#include <fmt/format.h>

#include "content/store/UserDataStorage.h"
#include "platform/core/Log.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

namespace {

constexpr float ButtonWidth = 940;

// Anchor and pivot share the parent's right middle, so x is the gap from there to the widget's
// right edge, negative being inward. NewCost, at -100 and 120 wide, thus covers 100 to 220 from
// the edge.
void PlaceRight(RectTransform& rt, float x) {
    rt.SetAnchors({1, 0.5f}, {1, 0.5f});
    rt.SetPivot({1, 0.5f});
    rt.SetAnchoredPosition({x, 0});
}

}  // namespace

CollectionOfferView CollectionOfferView::Build(Transform& parent, const std::string& name) {
    const UiSkin& skin = UiSkin::Get();
    CollectionOfferView view;
    Button& buy = UiFactory::TextButton(parent, name + "BuyAll", "", ButtonStyle::Accent,
                                        {ButtonWidth, skin.metrics.buttonHeight});
    RectTransform& br = RectOf(buy);
    br.SetAnchors({0.5f, 0}, {0.5f, 0});
    br.SetPivot({0.5f, 0});
    br.SetAnchoredPosition({0, 40});
    if (Transform* label = buy.GetTransform().Find("Label")) {
        Text& caption = *label->GetGameObject().GetComponent<Text>();
        caption.SetAlignment(TextAnchor::MiddleLeft);
        // The 400 inset keeps the caption clear of the prices: OldCost, the furthest left, ends
        // 260 + 110 = 370 from the right edge.
        RectOf(caption).Stretch(44, 0, 400, 0);
        LocalizedText::Bind(caption, "grid_offer_unlock_all");
    }
    Text& coin = UiFactory::Icon(buy.GetTransform(), "Coin", "monetization_on", 58, skin.palette.gold);
    PlaceRight(RectOf(coin), -36);
    Text& newCost = UiFactory::Label(buy.GetTransform(), "NewCost", "", TextStyle::Heading, Color::White(),
                                     TextAnchor::MiddleRight, true);
    RectOf(newCost).SetSizeDelta({120, 90});
    PlaceRight(RectOf(newCost), -100);
    Text& oldCost = UiFactory::Label(buy.GetTransform(), "OldCost", "", TextStyle::Body, Color(1, 1, 1, 0.78f),
                                     TextAnchor::MiddleCenter);
    RectOf(oldCost).SetSizeDelta({110, 80});
    PlaceRight(RectOf(oldCost), -260);
    RectTransform& strike = UiFactory::Node(oldCost.GetTransform(), "Line", {0, 5});
    strike.GetGameObject().AddComponent<Image>().SetColor(Color(1, 1, 1, 0.9f));
    strike.GetGameObject().GetComponent<Image>()->SetRaycastTarget(false);
    view.buyButton = &buy;
    view.oldCostText = &oldCost;
    view.newCostText = &newCost;
    view.line = &strike.GetGameObject();
    buy.GetGameObject().SetActive(false);
    return view;
}

CollectionOffer CollectionOfferView::Calculate(std::string_view collection, const PuzzleModel& model) const {
    CollectionOffer offer = CoinUnlock::CalculateUnlockCollection(CoinUnlock::CurrentEconomy(), model, collection,
                                                                  UserDataStorage::IsCoinsEnabled());
    Show(offer);
    return offer;
}

CollectionOfferView::BuyResult CollectionOfferView::Buy(std::string_view collection, const PuzzleModel& model,
                                                        CollectionOffer& offer) const {
    // If one of three pictures was unlocked since the bar was drawn, this finds two and a price
    // of, say, 140 instead of 210; with one left there is no offer. The caller gets the fresh
    // offer whatever the result.
    offer = CoinUnlock::CalculateUnlockCollection(CoinUnlock::CurrentEconomy(), model, collection,
                                                  UserDataStorage::IsCoinsEnabled());
    if (!offer.IsOffered()) {
        Show(offer);
        return BuyResult::NoOffer;
    }
    // IsOffered() already held above, so false here means too few coins. The bar is left as it
    // was.
    if (!CoinUnlock::TryBuyOffer(offer)) return BuyResult::TooFewCoins;
    Log::Info("CollectionOfferView: bought {} pictures of {} for {}", offer.locked.size(), collection, offer.price);
    // An empty offer hides the bar, while the caller's offer still lists what was bought.
    Show(CollectionOffer{});
    return BuyResult::Bought;
}

void CollectionOfferView::Show(const CollectionOffer& offer) const {
    if (Button* b = buyButton.Get()) b->GetGameObject().SetActive(offer.IsOffered());
    if (!offer.IsOffered()) return;
    if (Text* t = newCostText.Get()) t->SetText(fmt::format("{}", offer.price));
    Text* old = oldCostText.Get();
    if (old != nullptr) old->SetText(fmt::format("{}", offer.oldPrice));
    if (GameObject* l = line.Get()) {
        RectTransform& rt = RectOf(*l);
        // Measured after SetText above, since the width depends on the new text: 60 rendered gives
        // a line of 140.
        const float width = old != nullptr ? old->RenderedWidth() + LineOverhang : LineOverhang;
        rt.SetSizeDelta({width, rt.SizeDelta().y});
        // A factor that gives no reduction leaves nothing to strike through.
        l->SetActive(offer.oldPrice > offer.price);
    }
}

bool CollectionOfferView::IsShown() const {
    const Button* b = buyButton.Get();
    return b != nullptr && b->GetGameObject().IsActiveSelf();
}

}  // namespace jigsaw
