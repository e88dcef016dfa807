/*
 * Checks transform arithmetic against a table of parent and child poses and a few hand-computed
 * cases. Each pose is written as local values, then world values are read back, converted both
 * ways or preserved across a change of parent. The fixture's transforms are reused between table
 * rows, so each row sets the poses and parents it depends on before it reads anything.
 */
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"

namespace jigsaw {
namespace {

// Compares per axis with an absolute tolerance, since chained rotations and scales leave small
// rounding errors.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// Writes local values only, so the resulting world pose depends on the parent the transform has at
// that moment.
void Apply(Transform& t, const Pose& p) {
    t.SetLocalPosition(p.position);
    t.SetLocalEulerAngles(p.euler);
    t.SetLocalScale(p.scale);
}

// Parent and child poses; uniform parent scales keep world rotation and scale exact.
const struct HierarchyCase {
    const char* name;
    Pose parent;
    Pose child;
} kHierarchies[] = {
    {"identity", {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}},
    {"offset and turned", {{5, -2, 0}, {0, 0, 90}, {1, 1, 1}}, {{1, 0, 0}, {0, 0, 30}, {1, 1, 1}}},
    {"scaled board", {{-3, 4, 1}, {0, 0, -45}, {2, 2, 2}}, {{0.5f, 0.25f, -0.0001f}, {0, 0, 10}, {0.5f, 0.5f, 1}}},
    {"3D turns", {{1, 2, 3}, {30, 60, 90}, {0.5f, 0.5f, 0.5f}}, {{-1, 0, 2}, {10, -20, 200}, {3, 1, 2}}},
};

class TransformTest : public ::testing::Test {
protected:
    // Must be declared first: the references below are initialised from it in declaration order,
    // and child also needs parent.
    Scene scene{"Test"};
    Transform& parent = scene.CreateGameObject("parent").GetTransform();
    Transform& child = scene.CreateGameObject("child", &parent).GetTransform();
    Transform& other = scene.CreateGameObject("other").GetTransform();
};

TEST_F(TransformTest, PointsRoundTripThroughWorldSpace) {
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-7.5f, 0.25f, -1}};
    for (const HierarchyCase& c : kHierarchies) {
        SCOPED_TRACE(c.name);
        Apply(parent, c.parent);
        Apply(child, c.child);
        // A child's world position is its local position passed through the parent's full
        // transform, including rotation and scale.
        ExpectNear(child.Position(), parent.TransformPoint(c.child.position));
        for (const Vector3& p : points) {
            // Both orders are checked, because each direction must undo the other.
            ExpectNear(child.InverseTransformPoint(child.TransformPoint(p)), p);
            ExpectNear(child.TransformPoint(child.InverseTransformPoint(p)), p);
        }
        // The world setters have to convert through the parent's pose, which is still turned and
        // scaled from this row.
        child.SetPosition({4, 4, 4});
        ExpectNear(child.Position(), {4, 4, 4});
        const Quaternion turned = Quaternion::Euler(0, 0, 33);
        child.SetRotation(turned);
        // Compared as an angle because q and -q describe the same rotation, so comparing
        // components could fail on equal results.
        EXPECT_LT(Quaternion::Angle(child.Rotation(), turned), 0.01f);
    }
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalPose) {
    for (const HierarchyCase& c : kHierarchies) {
        SCOPED_TRACE(c.name);
        Apply(parent, c.parent);
        Apply(other, c.child);
        child.SetParent(nullptr);
        other.SetParent(nullptr);

        // Other is a root here, so these world values are simply the row's child pose.
        const Vector3 worldPos = other.Position();
        const Quaternion worldRot = other.Rotation();
        const Vector3 worldScale = other.LossyScale();
        other.SetParent(&parent, true);
        EXPECT_EQ(other.Parent(), &parent);
        ExpectNear(other.Position(), worldPos);
        EXPECT_LT(Quaternion::Angle(other.Rotation(), worldRot), 0.01f);
        ExpectNear(other.LossyScale(), worldScale);
        // Detaching with true must bring back the same world position, now stored as the local
        // one.
        other.SetParent(nullptr, true);
        ExpectNear(other.Position(), worldPos);

        // Restores the row's local pose before the second half, where false keeps local values and
        // lets the world pose change with the parent.
        Apply(other, c.child);
        other.SetParent(&parent, false);
        ExpectNear(other.LocalPosition(), c.child.position);
        ExpectNear(other.LocalScale(), c.child.scale);
        ExpectNear(other.Position(), parent.TransformPoint(c.child.position));
        other.SetParent(nullptr, false);
    }
}

TEST_F(TransformTest, SetParentIntoAnotherSceneKeepsTheWorldPose) {
    Scene second{"Second"};
    Transform& host = second.CreateGameObject("host").GetTransform();
    host.SetLocalPosition({-1, 0, 0});
    parent.SetLocalPosition({5, 0, 0});
    child.SetLocalPosition({1, 0, 0});  // not read back since it was set
    // The world x is 5 + 1 = 6. Under a host at x = -1 the local x must become 6 - (-1) = 7.
    child.SetParent(&host, true);
    EXPECT_EQ(&child.GetGameObject().GetScene(), &second);
    ExpectNear(child.Position(), {6, 0, 0});
    ExpectNear(child.LocalPosition(), {7, 0, 0});
}

TEST_F(TransformTest, RotateAroundTurnsPositionAndRotation) {
    struct Case {
        Vector3 start;
        Vector3 point;
        Vector3 axis;
        float degrees;
        Vector3 position;
        float z;  // resulting euler z
    };
    // In the second row the offset from the pivot is (1, 0). Turning it by -90 degrees gives (0,
    // -1), and adding the pivot (2, 2) gives (2, 1). The angle reads back as 270, since -90 is
    // reported in the positive range.
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 0}, {0, 0, 1}, 90, {0, 1, 0}, 90},
        {{3, 2, 0}, {2, 2, 0}, {0, 0, 1}, -90, {2, 1, 0}, 270},
        {{0, 0, 0}, {1, 1, 0}, {0, 0, 1}, 180, {2, 2, 0}, 180},
    };
    for (const Case& c : cases) {
        other.SetParent(nullptr);
        other.SetLocalPosition(c.start);
        // The rotation left by the previous row would otherwise add to this one's expected angle.
        other.SetLocalRotation(Quaternion::Identity());
        other.RotateAround(c.point, c.axis, c.degrees);
        ExpectNear(other.Position(), c.position);
        EXPECT_NEAR(other.EulerAngles().z, c.z, 1e-3f);
    }
}

}  // namespace
}  // namespace jigsaw
