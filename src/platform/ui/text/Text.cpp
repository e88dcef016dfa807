/*
 * Holds a label's string and settings, measures them for the layout system and fills the mesh,
 * leaving the line breaking and quads to TextLayout. Setters that can alter the measured size go
 * through Changed, whose version number makes the cached measurements and the cached fitted size
 * stale. Measuring uses the canvas scale found by the label itself, drawing the one passed in.
 */
#include "platform/ui/text/Text.h"

#include <algorithm>
#include <cmath>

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
    // Alignment moves the lines without changing their size, so the version stays and the cached
    // measurements remain valid.
    _settings.alignment = a;
    SetVerticesDirty();
}

void Text::SetWrapping(bool on) {
    if (on == _settings.wrap) return;
    _settings.wrap = on;
    Changed();
}

void Text::SetBestFit(bool on) {
    if (on == _bestFit) return;
    _bestFit = on;
    Changed();
}

float Text::FittedFontSize() const { return FitFontSize(GetRectTransform().Size(), MeasureScale()); }

TextSettings Text::FittedSettings() const {
    TextSettings s = _settings;
    s.fontSize = FittedFontSize();
    return s;
}

// Steps of 2 canvas units, so the shrunk sizes of all labels share a few font caches.
float Text::FitFontSize(Vector2 box, float scale) const {
    if (!_bestFit || _text.empty() || box.x <= 0 || box.y <= 0 || _settings.face == FontFace::Icons) return _settings.fontSize;
    // A fit holds only for the same content, scale and box, as each of them can change where lines
    // break or how glyph sizes round.
    if (_fit.version == _version && _fit.scale == scale && _fit.box == box) return _fit.size;
    constexpr float kSlack = 0.5f, kStep = 2.0f;
    const float smallest = std::max(kStep, _settings.fontSize * MinFitScale);
    TextSettings s = _settings;
    TextMetrics m;
    const auto fits = [&](float size) {
        s.fontSize = size;
        m = TextLayout::Layout(_text, s, scale, box.x, nullptr, nullptr);
        // A long German word is shrunk until it fits its line rather than broken in the middle.
        return m.width <= box.x + kSlack && m.height <= box.y + kSlack && !m.splitWord;
    };
    float size = _settings.fontSize;
    if (!fits(size)) {
        // A first guess from the overflow (wrapped text shrinks with the square root of its area), then down in steps.
        const float ratio = std::min(box.x / std::max(m.width, 1.0f), box.y / std::max(m.height, 1.0f));
        // For a 40 unit text twice too large for its box, the ratio is 0.5: wrapped, 40 * 0.707 =
        // 28.3 starts the search at 28, unwrapped it starts at 20. The metrics in m are those of
        // the failed full-size try.
        size = std::floor(_settings.fontSize * (s.wrap ? std::sqrt(ratio) : ratio) / kStep) * kStep;
        // The full size has just failed, so the search starts at least one step below it. The loop
        // stops at smallest even if the text still overflows there.
        size = std::clamp(size, smallest, _settings.fontSize - kStep);
        while (size > smallest && !fits(size)) size = std::max(smallest, size - kStep);
    }
    _fit = FitCache{_version, scale, box, size};
    return size;
}

void Text::SetLineSpacing(float s) {
    _settings.lineSpacing = s;
    Changed();
}

// An unknown name still switches to the icon face and empties the label, so no earlier text is
// left drawn with the wrong font.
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
    // A negative width stands for no wrapping, both in the cache key and for the layout below.
    const float wrapWidth = wrapped && _settings.wrap ? GetRectTransform().Size().x : -1.0f;
    // Preferred width and height are kept in separate caches, so asking for them in turn does not
    // throw either result away. Both use the full font size, not the fitted one.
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
    TextSettings s = _settings;
    // The fit and the layout below get the same width and scale, so the lines drawn are the ones
    // that were tested.
    s.fontSize = FitFontSize({rect.width, rect.height}, canvasScale);
    TextLayout::Layout(_text, s, canvasScale, rect.width, &rect, &mesh);
}

}  // namespace jigsaw
