/*
 * Fixes the behaviour of the two vector types, from products and lengths to projections and
 * stepped motion. Two properties are checked while compiling, and the rest run as tests that
 * compare through Near or the vectors' own approximate equality. Degenerate input gets special
 * attention: zero vectors, equal end points and opposite directions must give a defined result and
 * not NaN. Angles are reported in degrees, whereas the turn limit of RotateTowards is in radians.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

// Trivially copyable types may be copied as raw bytes, for example with memcpy. A hand-written
// copy constructor or destructor would break the build here.
static_assert(std::is_trivially_copyable_v<Vector2> && std::is_trivially_copyable_v<Vector3>);
static_assert(Vector3::Cross(Vector3::right, Vector3::up) == Vector3::forward, "usable in constant expressions");

namespace {

// Adds the actual and expected values to the failure text, which a bare EXPECT_TRUE on a
// comparison would not show.
testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The world is left-handed, but Cross keeps the plain formula, so the axes cycle x -> y -> z.
TEST(Vector3Products, CrossFollowsTheAxisCycle) {
    const struct { Vector3 a, b, cross; } cases[] = {
        {Vector3::right, Vector3::up, Vector3::forward},
        {Vector3::up, Vector3::forward, Vector3::right},
        {Vector3::forward, Vector3::right, Vector3::up},
        {Vector3::up, Vector3::right, Vector3::back},
        {Vector3(2, 0, 0), Vector3(2, 0, 0), Vector3::zero},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(Vector3::Cross(c.a, c.b), c.cross));
        // A cross product is square to its inputs, so its dot product with a must vanish.
        EXPECT_FLOAT_EQ(Vector3::Dot(c.a, c.cross), 0.0f);
    }
    // 1 * 4 - 2 * 5 + 3 * 6 = 12.
    EXPECT_FLOAT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, -5, 6)), 12.0f);
}

// Below a cutoff between 1e-6 and 2e-5 a vector becomes zero, since dividing by so small a length
// would magnify rounding noise into a direction.
TEST(Vector3Measures, NormalizedLeavesTinyVectorsAtZero) {
    EXPECT_TRUE(Near(Vector3(3, 4, 0).normalized(), Vector3(0.6f, 0.8f, 0)));
    EXPECT_TRUE(Near(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero));
    EXPECT_TRUE(Near(Vector3(0, 2e-5f, 0).normalized(), Vector3::up));
    Vector3 v(0, 0, -7);
    // Normalize changes the vector in place, unlike normalized(), which returns the result.
    v.Normalize();
    EXPECT_TRUE(Near(v, Vector3::back));
    EXPECT_FLOAT_EQ(Vector3(1, 2, 2).magnitude(), 3.0f);
}

// A difference of 1e-6 counts as equal and 1e-4 does not, so == absorbs rounding but is unsuited
// to telling apart points that nearly touch.
TEST(Vector3Measures, EqualityIsApproximate) {
    EXPECT_TRUE(Vector3(1, 0, 0) == Vector3(1.000001f, 0, 0));
    EXPECT_TRUE(Vector3(1, 0, 0) != Vector3(1.0001f, 0, 0));
    EXPECT_TRUE(Vector2(0, 1) == Vector2(0, 1.000001f));
    EXPECT_TRUE(Vector2(0, 1) != Vector2(0, 1.0001f));
}

TEST(Vector3Measures, AngleIsUnsignedAndSignedAngleFollowsTheAxis) {
    const struct { Vector3 from, to; float angle; } cases[] = {
        {Vector3::right, Vector3::up, 90.0f},        {Vector3::right, Vector3::left, 180.0f},
        {Vector3::right, Vector3(2, 0, 0), 0.0f},     {Vector3(1, 0, 1), Vector3::forward, 45.0f},
        {Vector3::zero, Vector3::up, 0.0f},
    };
    // The table includes a zero vector, which has no direction; its angle is 0 and not the NaN
    // that dividing by its length would give.
    for (const auto& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
    // The sign follows the order of the cross product: Cross(forward, right) is up, so turning
    // towards right is positive around up and towards left is negative.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::Angle(Vector2::right, Vector2(-1, 1)), 135.0f, 1e-3f);
    // In two dimensions anticlockwise is positive, so right to down gives -90.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::down), -90.0f, 1e-3f);
}

TEST(Vector3Projections, ProjectReflectAndClamp) {
    // The length of the target cancels out: the dot product 5 over the squared length 25, times 5,
    // leaves y = 1.
    EXPECT_TRUE(Near(Vector3::Project(Vector3(1, 1, 0), Vector3(0, 5, 0)), Vector3(0, 1, 0)));
    EXPECT_TRUE(Near(Vector3::Project(Vector3(1, 1, 0), Vector3::zero), Vector3::zero));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(Vector3(1, 1, 0), Vector3(0, 5, 0)), Vector3(1, 0, 0)));
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0)));
    // Longer vectors are cut to the limit and keep their direction; the next line shows that
    // shorter ones are not stretched.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 0, 10), 2.0f), Vector3(0, 0, 2)));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 0, 1), 2.0f), Vector3(0, 0, 1)));
    EXPECT_TRUE(Near(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 0, -1)), Vector3(2, 0, -3)));
}

TEST(Vector3Motion, MoveTowardsStepsAtMostTheMaximumAndLands) {
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 3.0f), Vector3(3, 0, 0)));
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3(9, 0, 0), Vector3(10, 0, 0), 3.0f), Vector3(10, 0, 0)));
    // Start and target coincide, so the step must not be divided by the distance, which is zero.
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3(1, 1, 1), Vector3(1, 1, 1), 3.0f), Vector3(1, 1, 1)));
    EXPECT_TRUE(Near(Vector3::Lerp(Vector3::zero, Vector3(10, 0, 0), 2.0f), Vector3(10, 0, 0)));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(Vector3::zero, Vector3(10, 0, 0), 2.0f), Vector3(20, 0, 0)));
    EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::zero, Vector2(0, 4), 1.0f), Vector2(0, 1)));
}

TEST(Vector3Motion, SlerpSwingsDirectionAndBlendsLength) {
    // Lengths 2 and 4 blend to 3 while the direction swings to 45 degrees. A straight blend would
    // give (1, 0, 2), with a length of about 2.24.
    const Vector3 mid = Vector3::Slerp(Vector3::right * 2.0f, Vector3::forward * 4.0f, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 3.0f, 1e-5f);
    EXPECT_TRUE(Near(mid.normalized(), Vector3(1, 0, 1).normalized()));
    // Opposite directions still swing (through some perpendicular) rather than passing through zero.
    EXPECT_NEAR(Vector3::Slerp(Vector3::right, Vector3::left, 0.5f).magnitude(), 1.0f, 1e-5f);
}

TEST(Vector3Motion, RotateTowardsLimitsTurnAndLengthChange) {
    // The two limits work separately: a quarter of PI allows 45 of the 90 degrees, and a length
    // change of 1 takes 1 up to 2 on the way to 3.
    const Vector3 turned = Vector3::RotateTowards(Vector3::right, Vector3::forward * 3.0f, Mathf::PI / 4.0f, 1.0f);
    EXPECT_NEAR(Vector3::Angle(turned, Vector3::right), 45.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, turned, Vector3::up), -45.0f, 1e-3f);  // towards forward
    EXPECT_NEAR(turned.magnitude(), 2.0f, 1e-5f);
    // Limits larger than needed must land on the target without passing it.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::right, Vector3::forward, 10.0f, 10.0f), Vector3::forward));
}

TEST(Vector2Basics, PerpendicularAndConversions) {
    EXPECT_TRUE(Near(Vector2::Perpendicular(Vector2::right), Vector2::up));
    // Vector2 converts implicitly to Vector3 with z = 0, while the way back drops z.
    const Vector3 widened = Vector2(1, 2);
    EXPECT_TRUE(Near(widened, Vector3(1, 2, 0)));
    const Vector2 narrowed(Vector3(1, 2, 3));
    EXPECT_TRUE(narrowed == Vector2(1, 2));
    Vector2 v(0, 3);
    EXPECT_FLOAT_EQ(v[1], 3.0f);
    // Indexing gives write access to the component, so v becomes (4, 3) with a length of 5.
    v[0] = 4.0f;
    EXPECT_FLOAT_EQ(v.magnitude(), 5.0f);
}

}  // namespace
