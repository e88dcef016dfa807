// Small building blocks shared by the in-game, hint and win screens: a tappable dimmer, a card that fades, a
// coloured medallion over the card's top edge and a pill button with an icon in front of its label.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/skin/UiFactory.h"

namespace jigsaw {

class Button;
class CanvasGroup;
class GameObject;

struct PopupParts {
    // Short for RectOf in the many layout lines of the screens' builders.
    static RectTransform& R(Component& c) { return RectOf(c); }
    static RectTransform& R(GameObject& go) { return RectOf(go); }

    // A stretched, named root for one screen.
    static GameObject& Root(Transform& parent, std::string name);
    static Button& FaderButton(Transform& parent, std::string name, CanvasGroup*& group);
    static RectTransform& Card(Transform& parent, std::string name, Vector2 size, CanvasGroup*& group);
    static void Medallion(RectTransform& card, std::string_view icon, Color color, float cardHeight);
    static Button& IconTextButton(Transform& parent, std::string name, std::string_view icon, std::string_view label,
                                  ButtonStyle style, Vector2 size, float y);
};

}  // namespace jigsaw
