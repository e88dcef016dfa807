/*
 * Checks the smoothing and rotation maths by properties rather than by recorded values. A shared
 * table of motions drives both the scalar and the vector form of SmoothDamp, which must approach
 * the target without crossing it. Euler angles are turned into quaternions and back, and fixed
 * turns pin down the axis directions and the order of rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"

namespace jigsaw {
namespace {

struct DampCase {
    const char* name;
    float from;
    float to;
    float velocity;
    float smoothTime;
    float deltaTime;
};

// Covers both directions, a frame ten times longer than the smooth time, starting speeds toward
// and away from the target, and a smooth time of zero.
const DampCase kDampCases[] = {
    {"at rest, 60 fps", 0.0f, 10.0f, 0.0f, 0.3f, 1.0f / 60.0f},
    {"downwards", 10.0f, -2.0f, 0.0f, 0.1f, 1.0f / 60.0f},
    {"long frames", 0.0f, 1.0f, 0.0f, 0.05f, 0.5f},
    {"already fast toward the target", 0.0f, 1.0f, 100.0f, 0.2f, 1.0f / 60.0f},
    {"moving away at first", 0.0f, 1.0f, -20.0f, 0.2f, 1.0f / 30.0f},
    {"tiny smooth time", 5.0f, 6.0f, 0.0f, 0.0f, 1.0f / 60.0f},
};

TEST(MathTest, SmoothDampNeverPassesTheTargetAndArrives) {
    for (const DampCase& c : kDampCases) {
        SCOPED_TRACE(c.name);
        float x = c.from, v = c.velocity;
        // Its sign tells which side the motion starts on. For 10 to -2 it is -12: at the start the
        // product below is 144, while at x = -3 it would be 1 * -12 and fail. Moving away first
        // only makes the product larger.
        const float side = c.to - c.from;
        for (int i = 0; i < 600; ++i) {
            x = Mathf::SmoothDamp(x, c.to, v, c.smoothTime, Mathf::Infinity, c.deltaTime);
            ASSERT_GE((c.to - x) * side, 0.0f) << "passed the target at step " << i;
        }
        EXPECT_NEAR(x, c.to, 0.01f);
    }
}

TEST(MathTest, SmoothDampOfVectorsNeverPassesTheTarget) {
    for (const DampCase& c : kDampCases) {
        SCOPED_TRACE(c.name);
        // Normalizes to (0.6, -0.8, 0), so each scalar case runs along a slanted line and more
        // than one component moves.
        const Vector3 dir = Vector3{3.0f, -4.0f, 0.0f}.Normalized();
        const Vector3 target = dir * c.to;
        Vector3 x = dir * c.from, v = dir * c.velocity;
        const Vector3 side = target - x;
        for (int i = 0; i < 600; ++i) {
            x = Mathf::SmoothDamp(x, target, v, c.smoothTime, Mathf::Infinity, c.deltaTime);
            // The dot product turns negative once x lies beyond the target along the starting
            // direction.
            ASSERT_GE(Vector3::Dot(target - x, side), 0.0f) << "passed the target at step " << i;
        }
        // The limit is on the squared distance, so x must end within 0.1 of the target.
        EXPECT_LT((x - target).SqrMagnitude(), 0.01f);
    }
}

TEST(MathTest, EulerAnglesRoundTripInZeroTo360) {
    const Vector3 cases[] = {
        {0, 0, 0},      {0, 0, 90},     {0, 0, -30},   {0, 0, 370},    {0, 0, 360},   {0, 0, -0.0001f},
        {30, 45, 60},   {-20, 200, -90}, {80, -170, 10}, {10, 0, 359.5f}, {-45, 90, 135}, {0, 0, 179.9f},
    };
    for (const Vector3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.EulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // Compares rotations, not angles, because different angle triples can describe the same
        // turn.
        EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(back)), 0.05f);
        // With a turn about z alone the angle itself must return, up to whole turns: 370 comes
        // back as 10, and DeltaAngle sees no difference.
        if (e.x == 0 && e.y == 0) {
            EXPECT_NEAR(Mathf::DeltaAngle(back.z, e.z), 0.0f, 0.01f);
        }
    }
    // Looking straight up or down: the rotation survives even though the angles are not unique.
    for (const Vector3& e : {Vector3{90, 30, 0}, Vector3{-90, 0, 45}}) {
        const Quaternion q = Quaternion::Euler(e);
        EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(q.EulerAngles())), 0.05f);
    }
}

TEST(MathTest, EulerTurnsAboutTheEngineAxes) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    // The last row by steps: (0,1,0) turned by z 90 is (-1,0,0), x 90 leaves it alone, and y 90
    // takes it to (0,0,1). Another order of axes would give a different result.
    const Case cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        // z first, then x, then y: (1,0,0) -> z 90 -> (0,1,0) -> x 90 -> (0,0,1) -> y 90 -> (1,0,0)
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
        {{90, 90, 90}, {0, 1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const Vector3 r = Quaternion::Euler(c.euler) * c.in;
        EXPECT_NEAR(r.x, c.out.x, 1e-5f);
        EXPECT_NEAR(r.y, c.out.y, 1e-5f);
        EXPECT_NEAR(r.z, c.out.z, 1e-5f);
    }
}

}  // namespace
}  // namespace jigsaw
