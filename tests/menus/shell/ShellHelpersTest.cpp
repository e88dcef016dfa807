// The small layout helpers of the menu: the safe-area offsets and the canvas match by screen shape.
#include <gtest/gtest.h>

#include <vector>

#include "menus/shell/CanvasScalerHelper.h"
#include "menus/shell/SafeArea.h"
#include "platform/core/Rect.h"

namespace jigsaw {
namespace {

TEST(ShellHelpersTest, SafeAreaOffsetsScaleTheCutOutsToThePanel) {
    struct Case {
        Rect safe;
        float top, bottom;
        float bottomUp, topDown;
    };
    // A 1920-unit panel on a 960-pixel screen: one pixel is two units.
    const std::vector<Case> cases = {
        {{0, 0, 540, 960}, 1, 0, 0, 0},    // no cut-outs
        {{0, 0, 540, 900}, 1, 0, 0, 120},  // a notch of 60 px at the top
        {{0, 30, 540, 870}, 1, 1, 60, 120},
        {{0, 30, 540, 870}, 0, 0, 0, 0},   // both edges switched off
    };
    for (const Case& c : cases) {
        float bottomUp = -1, topDown = -1;
        SafeArea::Insets(1920, 960, c.safe, c.top, c.bottom, bottomUp, topDown);
        EXPECT_FLOAT_EQ(bottomUp, c.bottomUp);
        EXPECT_FLOAT_EQ(topDown, c.topDown);
    }
}

TEST(ShellHelpersTest, CanvasMatchFollowsTheScreenShape) {
    CanvasScalerHelper helper;
    helper.portrain = 0.1f;
    helper.tablet = 0.5f;
    helper.landscape = 0.9f;
    EXPECT_FLOAT_EQ(helper.MatchFor(1080, 1920), 0.1f);  // 1.78
    EXPECT_FLOAT_EQ(helper.MatchFor(1000, 1550), 0.5f);  // exactly 1.55 is a tablet
    EXPECT_FLOAT_EQ(helper.MatchFor(1536, 2048), 0.5f);
    EXPECT_FLOAT_EQ(helper.MatchFor(1000, 1000), 0.9f);
    EXPECT_FLOAT_EQ(helper.MatchFor(1920, 1080), 0.9f);
}

}  // namespace
}  // namespace jigsaw
