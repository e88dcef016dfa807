/*
 * Checks best fit in two independent ways: by laying the text out again with the fitted settings,
 * and by drawing the canvas in software and counting dark pixels outside the box. Boxes and layout
 * sizes are in canvas units, while the drawn check works in pixels of a 540 x 960 screen. Labels
 * ask for size 50, so a fitted size below 50 means the text was shrunk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/scene/Scene.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/text/TextLayout.h"
#include "support/ui/SoftwareDrawContext.h"
#include "support/ui/UiTestFixture.h"

namespace jigsaw::test {
namespace {

class TextBestFitTest : public UiTestFixture {
protected:
    // A dark label of font size 50 centred in a box of the given canvas size.
    Text& Label(const std::string& content, Vector2 box, bool wrap, bool bestFit) {
        GameObject& go = Ui("label");
        Rt(go).SetSizeDelta(box);
        Text& text = go.AddComponent<Text>();
        text.SetFontSize(50);
        text.SetWrapping(wrap);
        text.SetBestFit(bestFit);
        text.SetAlignment(TextAnchor::MiddleCenter);
        text.SetColor(Color(0, 0, 0, 1));
        text.SetText(content);
        return text;
    }
    // Dark pixels drawn outside the box (screen 540 x 960: half a pixel per canvas unit).
    int InkOutside(Vector2 box) {
        SoftwareDrawContext ctx(540, 960);
        EXPECT_TRUE(ctx.IsValid());
        ctx.Clear({255, 255, 255, 255});
        canvas->Draw(ctx);
        // Half the box at half a pixel per unit is a quarter of its size, plus one pixel of
        // tolerance: a box 300 wide reaches 76 pixels to either side of the screen's centre.
        const float halfW = box.x * 0.25f + 1, halfH = box.y * 0.25f + 1;
        int ink = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) {
                const bool inside = std::abs(x + 0.5f - 270) <= halfW && std::abs(y + 0.5f - 480) <= halfH;
                // Black text on white: only pixels darker than mid grey count, so faint glyph
                // edges are ignored.
                ink += !inside && ctx.PixelAt(x, y).r < 128;
            }
        return ink;
    }
};

TEST_F(TextBestFitTest, ATextTooBigForItsBoxIsDrawnSmallerInsideItAndOneThatFitsKeepsItsSize) {
    SetScreen(540, 960);
    struct Case {
        const char* text;
        Vector2 box;
        bool wrap;
        bool bestFit;
        bool shrinks;
    };
    // The fourth row repeats the second without best fit, which shows that both checks do notice
    // text running out of its box.
    const Case cases[] = {
        {"Weiterspielen", {600, 70}, false, true, false},
        {"Nochmal versuchen, bitte", {300, 70}, false, true, true},
        {"Du hast mit diesem Bild schon angefangen. Mach dort weiter oder fang neu an.", {600, 130}, true, true, true},
        {"Nochmal versuchen, bitte", {300, 70}, false, false, false},  // without best fit it runs out
        // Two lines would hold it only by breaking the word: it shrinks onto one line instead.
        {"Kathedralenlicht", {300, 130}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text& text = Label(c.text, c.box, c.wrap, c.bestFit);
        Frame();
        EXPECT_EQ(text.FittedFontSize() < 50, c.shrinks);
        const TextMetrics m = TextLayout::Layout(text.GetText(), text.FittedSettings(), 0.5f, c.box.x, nullptr, nullptr);
        // One unit of slack absorbs rounding. A broken word counts as not fitting even when the
        // measured size would pass.
        const bool fits = m.width <= c.box.x + 1 && m.height <= c.box.y + 1 && !m.splitWord;
        // No row without best fit has a text that fits, so fits can be compared with bestFit
        // directly.
        EXPECT_EQ(fits, c.bestFit) << m.width << " x " << m.height;
        EXPECT_EQ(InkOutside(c.box) == 0, c.bestFit);
        // A label left in place would be drawn again, and its ink counted, in the next case.
        Destroy(text.GetGameObject());
        Frame();
    }
}

TEST_F(TextBestFitTest, AWiderBoxOrAShorterTextGrowsTheTextBackAndIconsAreNeverShrunk) {
    SetScreen(540, 960);
    Text& text = Label("Nochmal versuchen, bitte", {300, 70}, false, true);
    Frame();
    const float shrunk = text.FittedFontSize();
    EXPECT_LT(shrunk, 50);
    Rt(text.GetGameObject()).SetSizeDelta({900, 70});
    Frame();
    // The size returns to exactly 50, so fitting starts from the requested size, not the last
    // fitted one, and spare width does not enlarge the text.
    EXPECT_EQ(text.FittedFontSize(), 50);
    // The box is narrow again, so only the shorter text can explain a size of 50.
    Rt(text.GetGameObject()).SetSizeDelta({300, 70});
    text.SetText("OK");
    Frame();
    EXPECT_EQ(text.FittedFontSize(), 50);
    ASSERT_TRUE(text.SetIcon("pause"));
    Rt(text.GetGameObject()).SetSizeDelta({10, 10});
    EXPECT_EQ(text.FittedFontSize(), 50);
}

}  // namespace
}  // namespace jigsaw::test
