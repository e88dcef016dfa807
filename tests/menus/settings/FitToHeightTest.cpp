#include <gtest/gtest.h>

#include "menus/settings/FitToHeight.h"
#include "support/ui/UiTestFixture.h"

namespace jigsaw::test {
namespace {

class FitToHeightTest : public UiTestFixture {};

// The canvas follows the screen's width, so a landscape screen leaves little height for a tall card.
TEST_F(FitToHeightTest, ShrinksEvenlyOnlyWhenTheScreenIsTooShort) {
    GameObject& holder = Ui("Holder");
    Rt(holder).Stretch();
    auto& fit = holder.AddComponent<FitToHeight>();
    fit.SetContentHeight(1580);
    struct Case {
        float width, height, scale;
    };
    for (const Case c : {Case{1080, 1920, 1.0f}, Case{1200, 700, 630.0f / 1580.0f}, Case{1080, 1920, 1.0f}}) {
        SCOPED_TRACE(c.height);
        SetScreen(c.width, c.height);
        Frame();
        EXPECT_NEAR(fit.Scale(), c.scale, 1e-3f);
        EXPECT_NEAR(holder.GetTransform().LocalScale().x, c.scale, 1e-3f);
        EXPECT_NEAR(holder.GetTransform().LocalScale().y, c.scale, 1e-3f);
    }
}

}  // namespace
}  // namespace jigsaw::test
