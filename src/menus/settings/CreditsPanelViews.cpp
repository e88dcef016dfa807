/*
 * Assembles the credits page from shared popup parts and returns it hidden, with a CreditsPanel
 * wired to the pieces it controls. The card sits in a stretched holder that scales down on short
 * screens, so the popup animation and the fitting each have their own object to scale. Positions
 * derive from the card and list sizes at the top.
 */
#include "menus/settings/CreditsPanelViews.h"

#include <string>

#include "core/PopupAnimation.h"
#include "gameplay/screens/PopupParts.h"
#include "menus/settings/CreditsPanel.h"
#include "menus/settings/FitToHeight.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

namespace {

constexpr Vector2 kCardSize{940, 1640};
constexpr Vector2 kListSize{860, 1080};
constexpr float kCardMargin = 160;

// Wrapped, centred note text, 860 - 40 = 820 wide. It ignores raycasts so that it does not take
// drags meant for the list it may lie over.
Text& Caption(RectTransform& card, std::string name, std::string key, float y, float height) {
    const UiPalette& p = UiSkin::Get().palette;
    Text& text = UiFactory::LocalizedLabel(card, std::move(name), std::move(key), TextStyle::Caption, p.textSecondary);
    RectOf(text).SetSizeDelta({kListSize.x - 40, height});
    RectOf(text).SetAnchoredPosition({0, y});
    text.SetWrapping(true);
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

CreditsPanel& CreditsPanelViews::Build(Transform& parent) {
    const UiPalette& p = UiSkin::Get().palette;
    GameObject& root = PopupParts::Root(parent, "CreditsPanel");
    CanvasGroup* fader = nullptr;
    Button& faderButton = PopupParts::FaderButton(root.GetTransform(), "CreditsFader", fader);
    // The dimmer still covers what lies behind, but a tap on it does not close the page.
    faderButton.SetInteractable(false);
    RectTransform& holder = UiFactory::Node(root.GetTransform(), "CreditsCardHolder");
    holder.Stretch();
    // 1640 + 2 * 160 = 1960: with less height than that the holder shrinks, margins included.
    holder.GetGameObject().AddComponent<FitToHeight>().SetContentHeight(kCardSize.y + 2 * kCardMargin);
    CanvasGroup* cardGroup = nullptr;
    RectTransform& card = PopupParts::Card(holder, "CreditsCard", kCardSize, cardGroup);
    PopupParts::Medallion(card, "photo_camera", p.primary, kCardSize.y);

    Text& title = UiFactory::LocalizedLabel(card, "CreditsTitle", "credits_title", TextStyle::Title, p.textPrimary,
                                            TextAnchor::MiddleCenter, true);
    RectOf(title).SetSizeDelta({700, 90});
    RectOf(title).SetAnchoredPosition({0, kCardSize.y * 0.5f - 160});
    Caption(card, "CreditsIntro", "credits_intro", kCardSize.y * 0.5f - 252, 110);

    ScrollRect& list = UiFactory::ScrollArea(card, "CreditsList", kListSize, false, true);
    // At -80 with height 1080 the list runs from 460 down to -620, between the intro above and the
    // licence note below. The empty note shares its centre.
    RectOf(list).SetAnchoredPosition({0, -80});
    Text& empty = Caption(card, "CreditsEmpty", "credits_empty", -80, 80);
    Caption(card, "CreditsLicenceTexts", "credits_licence_texts", -kCardSize.y * 0.5f + 90, 90);

    Button& close = UiFactory::IconButton(card, "CreditsCloseButton", "close", ButtonStyle::Light, 100);
    RectOf(close).SetAnchors({1, 1}, {1, 1});
    RectOf(close).SetAnchoredPosition({-70, -70});

    auto& animation = root.AddComponent<PopupAnimation>();
    animation.Setup(card, *cardGroup, *fader);
    CreditsControls controls;
    controls.closeBtn = &close;
    controls.content = list.Content();
    controls.emptyNote = &empty.GetGameObject();
    controls.popupAnimation = &animation;
    // The root must be inactive before the panel is added, so that OnEnable runs after Setup and
    // finds the close button.
    root.SetActive(false);
    CreditsPanel& panel = root.AddComponent<CreditsPanel>();
    panel.Setup(controls);
    return panel;
}

}  // namespace jigsaw
