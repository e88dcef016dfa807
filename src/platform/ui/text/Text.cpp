#include "platform/ui/text/Text.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/text/IconFont.h"

namespace jigsaw {

Text::Text() { SetRaycastTarget(false); }

void Text::Changed() {
    ++_version;
    SetVerticesDirty();
    if (GetGameObject().IsActiveInHierarchy()) SetLayoutDirty();
}

void Text::SetText(std::string_view text) {
    if (text == _text) return;
    _text.assign(text.data(), text.size());
    Changed();
}

void Text::SetFontSize(float size) {
    if (size == _settings.fontSize) return;
    _settings.fontSize = size;
    Changed();
}

void Text::SetFace(FontFace face) {
    if (face == _settings.face) return;
    _settings.face = face;
    Changed();
}

void Text::SetAlignment(TextAnchor a) {
    _settings.alignment = a;
    SetVerticesDirty();
}

void Text::SetWrapping(bool on) {
    if (on == _settings.wrap) return;
    _settings.wrap = on;
    Changed();
}

void Text::SetLineSpacing(float s) {
    _settings.lineSpacing = s;
    Changed();
}

bool Text::SetIcon(std::string_view name) {
    const std::string glyph = IconFont::Glyph(name);
    SetFace(FontFace::Icons);
    SetText(glyph);
    return !glyph.empty();
}

float Text::MeasureScale() const {
    // Finding the canvas walks the hierarchy; within one layout pass its scale cannot change.
    const int pass = LayoutRebuilder::PassId();
    if (pass != _scalePass) {
        const Canvas* c = GetCanvas();
        _scale = c != nullptr ? c->ScaleFactor() : 1.0f;
        _scalePass = pass;
    }
    return _scale;
}

TextMetrics Text::Measure(bool wrapped) const {
    const float scale = MeasureScale();
    const float wrapWidth = wrapped && _settings.wrap ? GetRectTransform().Size().x : -1.0f;
    Cache& c = wrapped && _settings.wrap ? _wrapped : _unwrapped;
    if (c.version != _version || c.scale != scale || c.wrapWidth != wrapWidth) {
        TextSettings s = _settings;
        s.wrap = wrapWidth >= 0;
        c.metrics = TextLayout::Layout(_text, s, scale, wrapWidth, nullptr, nullptr);
        c.version = _version;
        c.scale = scale;
        c.wrapWidth = wrapWidth;
    }
    return c.metrics;
}

void Text::OnPopulateMesh(UiMesh& mesh, const Rect& rect, float canvasScale) {
    TextLayout::Layout(_text, _settings, canvasScale, rect.width, &rect, &mesh);
}

}  // namespace jigsaw
