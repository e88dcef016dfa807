// Builders for the skin's widgets, so every screen is made of the same parts. Each returns the main
// component of what it made; objects are named after the given name (children get fixed names:
// "Shadow", "Background", "Label", "Icon", "Track", "Fill", "Knob", "Viewport", "Content"), so
// scripts can find them. Positions are left to the caller (centre anchors, size set).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/core/TextAnchor.h"

namespace jigsaw {

class Button;
class CanvasGroup;
class Image;
class ScrollRect;
class Slider;
class Text;
class Toggle;

enum class ButtonStyle { Primary, Secondary, Accent, Success, Light };
class Canvas;
class Scene;

enum class TextStyle { Display, Title, Heading, Body, Caption, Small };

struct UiFactory {
    // A full-screen canvas at the scene's root, fitted by width to the portrait reference.
    static Canvas& ScreenCanvas(Scene& scene, std::string name, int sortingOrder);
    static RectTransform& Node(Transform& parent, std::string name, Vector2 size = {100, 100});
    // A soft gradient stretched over the parent.
    static Image& Backdrop(Transform& parent, std::string name = "Backdrop");
    // Rounded card with an optional soft shadow; add content under the returned rectangle.
    static RectTransform& Panel(Transform& parent, std::string name, Vector2 size, Color color, float radius,
                                bool shadow = true);
    static Text& Label(Transform& parent, std::string name, std::string_view text, TextStyle style, Color color,
                       TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = false);
    // A label showing the string-table entry `key` in the player's language (it follows a change of
    // language), its box sized to the text as it reads now. Labels shrink to fit their box (best fit).
    static Text& LocalizedLabel(Transform& parent, std::string name, std::string key, TextStyle style, Color color,
                                TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = false);
    // Binds the "Label" child of a text button or a badge to the string-table entry `key`.
    static Button& Localize(Button& button, std::string key);
    static RectTransform& Localize(RectTransform& badge, std::string key);
    // The "Label" child's text of a button or badge; null (logged) when it has none.
    static Text* LabelOf(Transform& widget);
    // A Material icon by name, in a square of the given size.
    static Text& Icon(Transform& parent, std::string name, std::string_view icon, float size, Color color);
    static Button& TextButton(Transform& parent, std::string name, std::string_view label, ButtonStyle style,
                              Vector2 size);
    static Button& IconButton(Transform& parent, std::string name, std::string_view icon, ButtonStyle style, float size);
    static Toggle& Switch(Transform& parent, std::string name, bool on);
    // Draggable, 0 to 100.
    static Slider& ValueSlider(Transform& parent, std::string name, float width, float value);
    // Not interactive, 0 to 100, rounded ends at every value.
    static Slider& ProgressBar(Transform& parent, std::string name, float width, float value, Color fill);
    // A pill that fits its text.
    static RectTransform& Badge(Transform& parent, std::string name, std::string_view text, Color color);
    static RectTransform& LoadingCircle(Transform& parent, std::string name, float diameter, Color color);
    // Dims everything below and takes every tap; fade it through the returned group.
    static CanvasGroup& Fader(Transform& parent, std::string name);
    // Viewport (clipping, takes drags) and content; vertical content grows downwards from the top.
    static ScrollRect& ScrollArea(Transform& parent, std::string name, Vector2 size, bool horizontal, bool vertical);

    static float FontSize(TextStyle style);
    static Color ButtonColor(ButtonStyle style);
};

}  // namespace jigsaw
