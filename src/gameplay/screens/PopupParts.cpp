/*
 * Assembles the shared popup pieces from UiFactory nodes under a given parent, with colours and
 * corner radius read from the skin at build time. The functions keep no state of their own. Where
 * a piece has to fade, its CanvasGroup goes back to the caller through a reference parameter,
 * which is overwritten.
 */
#include "gameplay/screens/PopupParts.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/skin/SkinTextures.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

namespace {
const UiSkin& Skin() { return UiSkin::Get(); }
}  // namespace

GameObject& PopupParts::Root(Transform& parent, std::string name) {
    GameObject& go = parent.GetGameObject().GetScene().CreateUIObject(std::move(name), &parent);
    R(go).Stretch();
    return go;
}

Button& PopupParts::FaderButton(Transform& parent, std::string name, CanvasGroup*& group) {
    group = &UiFactory::Fader(parent, std::move(name));
    auto& button = group->GetGameObject().AddComponent<Button>();
    // The fader's own image serves as the button's graphic, so the dimmed area itself is what
    // reacts to a tap.
    button.SetTargetGraphic(group->GetGameObject().GetComponent<Image>());
    return button;
}

RectTransform& PopupParts::Card(Transform& parent, std::string name, Vector2 size, CanvasGroup*& group) {
    RectTransform& card =
        UiFactory::Panel(parent, std::move(name), size, Skin().palette.surface, Skin().metrics.radiusLarge);
    // The card gets its own group, apart from the fader's, so the two can fade independently.
    group = &card.GetGameObject().AddComponent<CanvasGroup>();
    return card;
}

void PopupParts::Medallion(RectTransform& card, std::string_view icon, Color color, float cardHeight) {
    RectTransform& disc = UiFactory::Node(card, "Medallion", {200, 200});
    // Half the card's height up from its middle is the top edge: a card 800 high puts the disc at
    // 400, half of it standing above the card.
    disc.SetAnchoredPosition({0, cardHeight * 0.5f});
    // The ring is 36 wider than the face, which leaves an 18 unit rim in the card's surface
    // colour. It is created before the face so that the face lies over it.
    RectTransform& ring = UiFactory::Node(disc, "Ring", {236, 236});
    auto& ringImage = ring.GetGameObject().AddComponent<Image>();
    ringImage.SetSprite(SkinTextures::Circle(236));
    ringImage.SetColor(Skin().palette.surface);
    ringImage.SetRaycastTarget(false);
    RectTransform& face = UiFactory::Node(disc, "Face", {200, 200});
    auto& faceImage = face.GetGameObject().AddComponent<Image>();
    faceImage.SetSprite(SkinTextures::Circle(200));
    faceImage.SetColor(color);
    faceImage.SetRaycastTarget(false);
    UiFactory::Icon(disc, "Icon", icon, 112, Skin().palette.textOnPrimary);
}

Button& PopupParts::IconTextButton(Transform& parent, std::string name, std::string_view icon, std::string_view label,
                                   ButtonStyle style, Vector2 size, float y) {
    Button& button = UiFactory::TextButton(parent, std::move(name), label, style, size);
    R(button).SetAnchoredPosition({0, y});
    // These two styles take dark ink for the icon; the others take the colour meant for text on
    // the primary colour.
    const bool lightFace = style == ButtonStyle::Light || style == ButtonStyle::Secondary;
    const Color ink = lightFace ? Skin().palette.primaryDark : Skin().palette.textOnPrimary;
    Text& glyph = UiFactory::Icon(button.GetTransform(), "Icon", icon, 64, ink);
    R(glyph).SetAnchors({0, 0.5f}, {0, 0.5f});
    R(glyph).SetAnchoredPosition({96, 0});
    // The left inset of 140 keeps the label clear of the icon at 96. The child is found by name
    // and cast unchecked, so "Label" must sit on a RectTransform.
    if (Transform* text = button.GetTransform().Find("Label")) static_cast<RectTransform&>(*text).Stretch(140, 0, 60, 0);
    return button;
}

}  // namespace jigsaw
