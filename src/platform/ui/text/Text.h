// A text label: string (UTF-8), font size in canvas units, bold, colour, alignment, word wrapping,
// shrinking to fit its box (best fit), and Material icons by name. It reports its rendered size as its preferred layout size. Changing
// the string only rebuilds quads over cached glyphs. Not a raycast target unless asked, so labels
// never take taps from the buttons they sit on.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Vector2.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/TextAnchor.h"
#include "platform/ui/layout/LayoutInterfaces.h"
#include "platform/ui/text/TextLayout.h"

namespace jigsaw {

class Text : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    float FontSize() const { return _settings.fontSize; }
    void SetFontSize(float size);
    FontFace Face() const { return _settings.face; }
    void SetFace(FontFace face);
    bool IsBold() const { return _settings.face == FontFace::Bold; }
    void SetBold(bool bold) { SetFace(bold ? FontFace::Bold : FontFace::Regular); }
    TextAnchor Alignment() const { return _settings.alignment; }
    void SetAlignment(TextAnchor a);
    bool IsWrapping() const { return _settings.wrap; }
    void SetWrapping(bool on);
    float LineSpacing() const { return _settings.lineSpacing; }
    void SetLineSpacing(float s);
    // Best fit: a text too wide (or, wrapped, too tall) for its box is drawn at a smaller size, down
    // to MinFitScale of its font size, so a longer translation shrinks instead of running out.
    static constexpr float MinFitScale = 0.4f;
    bool IsBestFit() const { return _bestFit; }
    void SetBestFit(bool on);
    // The size the text is drawn at in its current box: FontSize() unless best fit shrinks it.
    float FittedFontSize() const;
    // What the layout of the text is read with, at the fitted size.
    TextSettings FittedSettings() const;

    // Shows a Material Design icon by name in the icon font; false (logged) for an unknown name.
    bool SetIcon(std::string_view name);

    // Width of the text as rendered on one line per explicit break (canvas units).
    float RenderedWidth() const { return Measure(false).width; }
    float PreferredWidth() const override { return Measure(false).width; }
    // Height with wrapping at the current width.
    float PreferredHeight() const override { return Measure(true).height; }

protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float canvasScale) override;
    bool DependsOnCanvasScale() const override { return true; }

private:
    void Changed();
    float MeasureScale() const;
    TextMetrics Measure(bool wrapped) const;
    float FitFontSize(Vector2 box, float scale) const;

    std::string _text;
    TextSettings _settings;
    int _version = 0;
    struct Cache {
        int version = -1;
        float scale = 0;
        float wrapWidth = -1;
        TextMetrics metrics;
    };
    mutable Cache _unwrapped;
    mutable Cache _wrapped;
    bool _bestFit = false;
    struct FitCache {
        int version = -1;
        float scale = 0;
        Vector2 box;
        float size = 0;
    };
    mutable FitCache _fit;
    mutable int _scalePass = -1;
    mutable float _scale = 1.0f;
};

}  // namespace jigsaw
