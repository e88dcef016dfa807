// The loading controller as the menu builds it: its panel comes and goes with the loading state and the
// whole circle turns at the controller's pace (the arc does not spin on its own as well).
#include <gtest/gtest.h>

#include "menus/popup/MenuFlowFixture.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace jigsaw {
namespace {

TEST(LoadingPanelTest, ShownWhileLoadingWithTheWholeCircleTurning) {
    test::MenuFlowFixture f;
    f.stubGameScene = true;
    f.EnterMenu();
    EXPECT_FALSE(f.IsShown("LoadingPanel"));
    f.Loading().LoadImages(true);
    f.Step();
    ASSERT_TRUE(f.IsShown("LoadingPanel"));
    Transform& arc = f.FindUi("LoadingCircle")->GetTransform().GetChild(0);
    const Quaternion before = arc.Rotation();
    f.Step();
    EXPECT_NEAR(Quaternion::Angle(before, arc.Rotation()), 5.0f * Time::DeltaTime() * 57.29578f, 0.05f);
    f.Loading().LoadImages(false);
    f.Step();
    EXPECT_FALSE(f.IsShown("LoadingPanel"));
}

}  // namespace
}  // namespace jigsaw
