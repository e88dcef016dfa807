/*
 * Assembles the skin's widgets as small trees of objects, taking colours and sizes from UiSkin and
 * shapes from SkinTextures. A builder makes a root under the given parent, adds the drawn parts
 * beneath it from back to front, then attaches the component that drives them and hands it the
 * parts it needs. Parts made through Decoration are skipped by layout groups, while those made
 * through Make take part in layout. The fixed child names matter within this code too: LabelOf and
 * ProgressBar find parts by them.
 */
#include "platform/ui/skin/UiFactory.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/core/RectMask2D.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/skin/SkinTextures.h"
#include "platform/ui/skin/Spinner.h"
#include "platform/ui/skin/SwitchKnob.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Toggle.h"

namespace jigsaw {

namespace {

const UiSkin& Skin() { return UiSkin::Get(); }

// The new object joins the parent's own scene, so builders need no scene argument.
GameObject& Make(Transform& parent, std::string name) {
    return parent.GetGameObject().GetScene().CreateUIObject(std::move(name), &parent);
}

// A decoration that layout groups on the parent leave alone.
GameObject& Decoration(Transform& parent, std::string name) {
    GameObject& go = Make(parent, std::move(name));
    go.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    return go;
}

// Sliced drawing keeps the corners at the given radius while the middle stretches to the object's
// size. The image is returned so that callers can switch off its raycasts.
Image& Rounded(GameObject& go, float radius, Color color) {
    auto& img = go.AddComponent<Image>();
    img.SetSprite(SkinTextures::RoundedRect(radius));
    img.SetType(Image::Type::Sliced);
    img.SetColor(color);
    return img;
}

// Callers add the shadow before the other parts, so that these are drawn over it. The alpha factor
// scales the palette's own: 0.20 at a factor of 0.6 gives 0.12.
void AddShadow(Transform& parent, float radius, float blur, float offset, float alpha = 1.0f) {
    GameObject& shadow = Decoration(parent, "Shadow");
    // Negative insets grow the rectangle by blur on every side to hold the fade, and offset moves
    // it without resizing it: blur 28 and offset 10 give vertical insets of -38 and -18, still 56
    // taller in all.
    RectOf(shadow).Stretch(-blur, -blur - offset, -blur, -blur + offset);
    auto& img = shadow.AddComponent<Image>();
    img.SetSprite(SkinTextures::Shadow(radius, blur));
    img.SetType(Image::Type::Sliced);
    const Color c = Skin().palette.shadow;
    img.SetColor(c.WithAlpha(c.a * alpha));
    // The shadow reaches beyond the widget, so it must not catch taps there.
    img.SetRaycastTarget(false);
}

// Scales the colour channels and leaves alpha alone, so a darkened opaque colour stays opaque.
Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

// Body leaves the switch and shares the final return, which also covers a value outside the enum.
// Without a default label, compilers can warn when a new style is not handled.
float UiFactory::FontSize(TextStyle style) {
    const UiTypeScale& t = Skin().type;
    switch (style) {
        case TextStyle::Display: return t.display;
        case TextStyle::Title: return t.title;
        case TextStyle::Heading: return t.heading;
        case TextStyle::Caption: return t.caption;
        case TextStyle::Small: return t.small;
        case TextStyle::Body: break;
    }
    return t.body;
}

// Primary is the fallback here, in the same way as Body in FontSize. TextButton and IconButton
// pick their label or icon colour separately, so a new light style has to be added to their
// lightFace tests as well.
Color UiFactory::ButtonColor(ButtonStyle style) {
    const UiPalette& p = Skin().palette;
    switch (style) {
        case ButtonStyle::Secondary: return p.surfaceAlt;
        case ButtonStyle::Accent: return p.accent;
        case ButtonStyle::Success: return p.success;
        case ButtonStyle::Light: return p.surface;
        case ButtonStyle::Primary: break;
    }
    return p.primary;
}

RectTransform& UiFactory::Node(Transform& parent, std::string name, Vector2 size) {
    RectTransform& rt = RectOf(Make(parent, std::move(name)));
    rt.SetSizeDelta(size);
    return rt;
}

// Being a decoration, it can share a parent with a layout group without taking a place in the
// layout.
Image& UiFactory::Backdrop(Transform& parent, std::string name) {
    GameObject& go = Decoration(parent, std::move(name));
    RectOf(go).Stretch();
    auto& img = go.AddComponent<Image>();
    img.SetSprite(SkinTextures::VerticalGradient(Skin().palette.background, Skin().palette.backgroundBottom));
    return img;
}

Canvas& UiFactory::ScreenCanvas(Scene& scene, std::string name, int sortingOrder) {
    // Created without a parent, so the canvas sits at the scene's root.
    Canvas& canvas = scene.CreateUIObject(std::move(name)).AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    canvas.SetMatchWidthOrHeight(0.0f);
    canvas.SetMatchMode(ScreenMatchMode::Expand);
    // Comes after the settings above, so that the placement is worked out from them.
    canvas.UpdatePlacement();
    return canvas;
}

// The returned root has no image of its own: shadow and background are decorations, so a layout
// group added to the root arranges just the content. The root's size can change later, since both
// stretch with it.
RectTransform& UiFactory::Panel(Transform& parent, std::string name, Vector2 size, Color color, float radius,
                                bool shadow) {
    GameObject& go = Make(parent, std::move(name));
    RectOf(go).SetSizeDelta(size);
    if (shadow) AddShadow(go.GetTransform(), radius, Skin().metrics.shadowBlur, Skin().metrics.shadowOffset);
    GameObject& bg = Decoration(go.GetTransform(), "Background");
    RectOf(bg).Stretch();
    Rounded(bg, radius, color);
    return RectOf(go);
}

Text& UiFactory::Label(Transform& parent, std::string name, std::string_view text, TextStyle style, Color color,
                       TextAnchor alignment, bool bold) {
    GameObject& go = Make(parent, std::move(name));
    auto& label = go.AddComponent<Text>();
    label.SetFontSize(FontSize(style));
    // Display and Title are bold whatever the caller passes.
    label.SetBold(bold || style == TextStyle::Display || style == TextStyle::Title);
    label.SetText(text);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetBestFit(true);
    // The width is measured after size, weight and text are set, because it depends on them. A
    // Heading label gets a height of 50 * 1.3 = 65 and 4 units of spare width.
    RectOf(go).SetSizeDelta({label.PreferredWidth() + 4, FontSize(style) * 1.3f});
    return label;
}

Text& UiFactory::LocalizedLabel(Transform& parent, std::string name, std::string key, TextStyle style, Color color,
                                TextAnchor alignment, bool bold) {
    // The text is looked up first so that Label can measure real words; the key is moved away only
    // afterwards, in Bind.
    Text& label = Label(parent, std::move(name), LocalizedText::Lookup(LocalizedText::kGeneralTable, key, {}), style,
                        color, alignment, bold);
    LocalizedText::Bind(label, std::move(key));
    return label;
}

// A missing child and a child without a Text both end in null and a warning. The search relies on
// the name "Label" that TextButton and Badge give their text.
Text* UiFactory::LabelOf(Transform& widget) {
    Transform* child = widget.Find("Label");
    Text* text = child != nullptr ? child->GetGameObject().GetComponent<Text>() : nullptr;
    if (text == nullptr) Log::Warning("UiFactory: {} has no label", widget.GetGameObject().Name());
    return text;
}

// Without a label nothing is bound and the button comes back unchanged, so calls can still be
// chained.
Button& UiFactory::Localize(Button& button, std::string key) {
    if (Text* text = LabelOf(button.GetTransform())) LocalizedText::Bind(*text, std::move(key));
    return button;
}

RectTransform& UiFactory::Localize(RectTransform& badge, std::string key) {
    if (Text* text = LabelOf(badge)) LocalizedText::Bind(*text, std::move(key));
    return badge;
}

// The icon is drawn as text, with the font size equal to the side of its square box.
Text& UiFactory::Icon(Transform& parent, std::string name, std::string_view icon, float size, Color color) {
    GameObject& go = Make(parent, std::move(name));
    RectOf(go).SetSizeDelta({size, size});
    auto& t = go.AddComponent<Text>();
    t.SetFontSize(size);
    t.SetAlignment(TextAnchor::MiddleCenter);
    t.SetColor(color);
    t.SetIcon(icon);
    return t;
}

Button& UiFactory::TextButton(Transform& parent, std::string name, std::string_view label, ButtonStyle style,
                              Vector2 size) {
    // Half the height makes the ends full semicircles: a height of 140 gives a radius of 70.
    const float radius = size.y * 0.5f;
    GameObject& go = Make(parent, std::move(name));
    RectOf(go).SetSizeDelta(size);
    // Light faces get a weaker shadow, 0.6 of the palette's alpha.
    AddShadow(go.GetTransform(), radius, 18, 8, style == ButtonStyle::Light || style == ButtonStyle::Secondary ? 0.6f : 1.0f);
    // A darker lip under the face gives the button some depth.
    GameObject& lip = Decoration(go.GetTransform(), "Lip");
    // Opposite insets of 8 shift the lip without changing its height, so just a strip of it shows
    // past the face.
    RectOf(lip).Stretch(0, -8, 0, 8);
    Rounded(lip, radius, Darker(ButtonColor(style), 0.82f)).SetRaycastTarget(false);
    GameObject& bg = Decoration(go.GetTransform(), "Background");
    RectOf(bg).Stretch();
    Image& face = Rounded(bg, radius, ButtonColor(style));
    auto& button = go.AddComponent<Button>();
    // The face is a child, so the button has to be told which graphic is its own. The lip and the
    // shadow take no raycasts, which leaves the face as the part to hit.
    button.SetTargetGraphic(&face);
    const bool lightFace = style == ButtonStyle::Light || style == ButtonStyle::Secondary;
    Text& text = Label(go.GetTransform(), "Label", label, TextStyle::Heading,
                       lightFace ? Skin().palette.primaryDark : Skin().palette.textOnPrimary, TextAnchor::MiddleCenter,
                       true);
    // Replaces the box Label measured with the button's own, less 24 at each side: a button 400
    // wide leaves 352 for the text, and best fit shrinks longer words into it.
    RectOf(text.GetGameObject()).Stretch(24, 0, 24, 0);
    return button;
}

Button& UiFactory::IconButton(Transform& parent, std::string name, std::string_view icon, ButtonStyle style, float size) {
    GameObject& go = Make(parent, std::move(name));
    RectOf(go).SetSizeDelta({size, size});
    // A radius of half the size makes the rounded shadow circular, to match the round face.
    AddShadow(go.GetTransform(), size * 0.5f, 16, 6, 0.8f);
    GameObject& bg = Decoration(go.GetTransform(), "Background");
    RectOf(bg).Stretch();
    auto& face = bg.AddComponent<Image>();
    face.SetSprite(SkinTextures::Circle(size));
    face.SetColor(ButtonColor(style));
    auto& button = go.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    const bool lightFace = style == ButtonStyle::Light || style == ButtonStyle::Secondary;
    // The icon takes 0.55 of the button, 70.4 for a size of 128. Light faces need a coloured icon,
    // because textOnPrimary is as white as the surface colour.
    Icon(go.GetTransform(), "Icon", icon, size * 0.55f,
         lightFace ? Skin().palette.primary : Skin().palette.textOnPrimary);
    return button;
}

// Layers a fill over the track and a knob over both. The fill serves as the toggle's checkmark, so
// the toggle's state decides whether the success colour covers the track. Fill, knob face and
// shadow ignore raycasts, which leaves the track to receive taps across the whole switch.
Toggle& UiFactory::Switch(Transform& parent, std::string name, bool on) {
    const Vector2 size{150, 84};
    const float knob = 68;
    GameObject& go = Make(parent, std::move(name));
    RectOf(go).SetSizeDelta(size);
    GameObject& track = Decoration(go.GetTransform(), "Track");
    RectOf(track).Stretch();
    Image& trackImage = Rounded(track, size.y * 0.5f, Skin().palette.track);
    GameObject& fill = Decoration(go.GetTransform(), "Fill");
    RectOf(fill).Stretch();
    Image& fillImage = Rounded(fill, size.y * 0.5f, Skin().palette.success);
    fillImage.SetRaycastTarget(false);
    GameObject& knobObject = Decoration(go.GetTransform(), "Knob");
    RectOf(knobObject).SetSizeDelta({knob, knob});
    AddShadow(knobObject.GetTransform(), knob * 0.5f, 10, 3, 0.8f);
    auto& knobFace = Decoration(knobObject.GetTransform(), "Face").AddComponent<Image>();
    RectOf(knobFace.GetGameObject()).Stretch();
    knobFace.SetSprite(SkinTextures::Circle(knob));
    knobFace.SetRaycastTarget(false);
    auto& toggle = go.AddComponent<Toggle>();
    toggle.SetTargetGraphic(&trackImage);
    toggle.SetCheckmark(&fillImage);
    // Must come before the knob's Setup, which reads the state to place the knob at once;
    // otherwise a switch made on would start at off and slide over.
    toggle.SetIsOnWithoutNotify(on);
    // The travel is 150 - 84 = 66, so the knob's centre stops 33 from the middle and its edge at
    // 33 + 34 = 67. The track ends at 75, leaving the same gap of 8 as above and below the knob.
    go.AddComponent<SwitchKnob>().Setup(&toggle, &RectOf(knobObject), size.x - size.y);
    return toggle;
}

namespace {

// Shared by ValueSlider and ProgressBar. With a handle the root is 72 high, to enclose the knob,
// while the track stays 36 high and centred; without one both are 36.
Slider& SliderParts(Transform& parent, std::string name, float width, float value, Color fillColor, bool handle) {
    const float height = handle ? 72 : 36, trackHeight = 36;
    GameObject& go = Make(parent, std::move(name));
    RectOf(go).SetSizeDelta({width, height});
    GameObject& track = Make(go.GetTransform(), "Track");
    // Anchored across the full width at mid height, so the track follows the root's width and
    // keeps its own height.
    RectOf(track).SetAnchors({0, 0.5f}, {1, 0.5f});
    RectOf(track).SetSizeDelta({0, trackHeight});
    Rounded(track, trackHeight * 0.5f, Skin().palette.track);
    GameObject& fill = Make(track.GetTransform(), "Fill");
    Rounded(fill, trackHeight * 0.5f, fillColor).SetRaycastTarget(false);
    auto& slider = go.AddComponent<Slider>();
    // A bar without a handle keeps no target graphic; the handle branch below sets the knob's face
    // instead.
    slider.SetTargetGraphic(nullptr);
    slider.SetFillRect(&RectOf(fill));
    if (handle) {
        GameObject& knob = Make(track.GetTransform(), "Knob");
        // Anchored to the track's full height, then taller than it by the difference.
        RectOf(knob).SetAnchors({0, 0}, {0, 1});
        // The height works out as 36 from the anchors plus 72 - 36 = 36, which makes the knob 72
        // square, the size its circle is drawn for.
        RectOf(knob).SetSizeDelta({height, height - trackHeight});
        AddShadow(knob.GetTransform(), height * 0.5f, 10, 3, 0.8f);
        GameObject& face = Make(knob.GetTransform(), "Face");
        RectOf(face).Stretch();
        auto& img = face.AddComponent<Image>();
        img.SetSprite(SkinTextures::Circle(height));
        img.SetRaycastTarget(false);
        slider.SetHandleRect(&RectOf(knob));
        slider.SetTargetGraphic(&img);
    }
    // Set last, once the fill and handle are attached, so the value has parts to act on; no change
    // is reported to listeners.
    slider.SetValueWithoutNotify(value);
    return slider;
}

}  // namespace

Slider& UiFactory::ValueSlider(Transform& parent, std::string name, float width, float value) {
    return SliderParts(parent, std::move(name), width, value, Skin().palette.primary, true);
}

Slider& UiFactory::ProgressBar(Transform& parent, std::string name, float width, float value, Color fill) {
    Slider& s = SliderParts(parent, std::move(name), width, value, fill, false);
    s.SetInteractable(false);
    // SliderParts leaves the track open to raycasts for dragging, but a bar should let taps
    // through. The lookup is not checked for null, so it depends on SliderParts naming the child
    // "Track" and giving it an Image.
    s.GetRectTransform().Find("Track")->GetGameObject().GetComponent<Image>()->SetRaycastTarget(false);
    return s;
}

// The background image sits on the root itself and the label is an ordinary child, so the layout
// group measures just the text. The fitter then sizes the root to that plus the padding, 24 at
// each side and 6 above and below, and follows later changes of text.
RectTransform& UiFactory::Badge(Transform& parent, std::string name, std::string_view text, Color color) {
    GameObject& go = Make(parent, std::move(name));
    Rounded(go, 30, color).SetRaycastTarget(false);
    auto& layout = go.AddComponent<HorizontalLayoutGroup>();
    layout.SetPadding({24, 24, 6, 6});
    layout.SetChildAlignment(TextAnchor::MiddleCenter);
    layout.SetChildForceExpand(false, false);
    auto& fit = go.AddComponent<ContentSizeFitter>();
    fit.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fit.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Label(go.GetTransform(), "Label", text, TextStyle::Caption, Skin().palette.textOnPrimary, TextAnchor::MiddleCenter,
          true);
    return RectOf(go);
}

// Two images share one cached ring sprite: a faint full circle on the root and, above it, a bright
// arc. The ring is 0.14 of the diameter thick, 14 for a diameter of 100.
RectTransform& UiFactory::LoadingCircle(Transform& parent, std::string name, float diameter, Color color) {
    GameObject& go = Make(parent, std::move(name));
    RectOf(go).SetSizeDelta({diameter, diameter});
    const float thickness = diameter * 0.14f;
    auto& track = go.AddComponent<Image>();
    track.SetSprite(SkinTextures::Ring(diameter, thickness));
    track.SetColor(color.WithAlpha(0.18f));
    track.SetRaycastTarget(false);
    GameObject& arc = Make(go.GetTransform(), "Arc");
    RectOf(arc).Stretch();
    auto& img = arc.AddComponent<Image>();
    img.SetSprite(SkinTextures::Ring(diameter, thickness));
    img.SetType(Image::Type::Filled);
    img.SetFillMethod(Image::FillMethod::Radial360);
    img.SetFillOrigin(2);
    // Shows 0.3 of the ring, an arc of 108 degrees.
    img.SetFillAmount(0.3f);
    img.SetColor(color);
    img.SetRaycastTarget(false);
    // The spinner goes on the arc alone, so the faint ring and the root stay still.
    arc.AddComponent<Spinner>();
    return RectOf(go);
}

// A plain image without a sprite, filled with the palette's translucent fader colour. Its raycasts
// are left on, which is how it blocks taps to what lies below.
CanvasGroup& UiFactory::Fader(Transform& parent, std::string name) {
    GameObject& go = Decoration(parent, std::move(name));
    RectOf(go).Stretch();
    go.AddComponent<Image>().SetColor(Skin().palette.fader);
    return go.AddComponent<CanvasGroup>();
}

ScrollRect& UiFactory::ScrollArea(Transform& parent, std::string name, Vector2 size, bool horizontal, bool vertical) {
    GameObject& go = Make(parent, std::move(name));
    RectOf(go).SetSizeDelta(size);
    GameObject& viewport = Make(go.GetTransform(), "Viewport");
    RectOf(viewport).Stretch();
    // Transparent but hit: drags in gaps between rows still scroll.
    viewport.AddComponent<Image>().SetColor(Color::Clear());
    // Clips the content to the viewport, which fills the root.
    viewport.AddComponent<RectMask2D>();
    GameObject& content = Make(viewport.GetTransform(), "Content");
    RectTransform& c = RectOf(content);
    // Vertical content hangs from the viewport's top edge with its pivot there, so added height
    // extends downwards. It takes its width from the anchors and starts as tall as the area: a
    // size of 900 x 1200 starts with content 1200 high.
    if (vertical && !horizontal) {
        c.SetAnchors({0, 1}, {1, 1});
        c.SetPivot({0.5f, 1});
        c.SetSizeDelta({0, size.y});
    } else {
        // Covers the other cases, scrolling both ways included: content starts at the left edge,
        // grows to the right and takes its height from the viewport.
        c.SetAnchors({0, 0}, {0, 1});
        c.SetPivot({0, 0.5f});
        c.SetSizeDelta({size.x, 0});
    }
    // Zero means flush with the edge chosen by the anchors and pivot above.
    c.SetAnchoredPosition({0, 0});
    auto& scroll = go.AddComponent<ScrollRect>();
    scroll.SetContent(&c);
    scroll.SetViewport(&RectOf(viewport));
    scroll.SetDirections(horizontal, vertical);
    return scroll;
}

}  // namespace jigsaw
