/*
 * Checks quaternions and 4x4 matrices against one set of conventions: left-handed axes, Euler
 * turns in z, x, y order, products that apply the right operand first, and cameras that look along
 * +z. Most checks go through two helpers, Near for vectors and SameRotation for quaternions, which
 * report the mismatch in their failure text. Results are usually confirmed by turning a known axis
 * or by building the same rotation another way, so a change of convention in one place shows up as
 * a disagreement. Each test builds its own values and shares nothing with the others.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Quaternion.hpp"

using engine::Mathf;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

namespace {

// Compares component by component with an absolute tolerance, so long vectors need a wider one
// passed in. A NaN component fails, because comparisons with NaN are false.
testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation, either sign of the quaternion. Measured through the chord, since acos of a dot
// product near 1 cannot resolve small angles in single precision.
testing::AssertionResult SameRotation(Quaternion a, Quaternion b, double toleranceDegrees = 0.01) {
    // q and -q describe the same rotation. A negative dot product means b sits on the far side, so
    // its sign is flipped before the difference is taken.
    const double sign = Quaternion::Dot(a, b) < 0.0f ? -1.0 : 1.0;
    const double dx = a.x - sign * b.x, dy = a.y - sign * b.y, dz = a.z - sign * b.z, dw = a.w - sign * b.w;
    const double chord = std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
    // For unit quaternions the angle between them is 2 * asin(chord / 2), and the rotation is
    // twice that, hence the 4. Identity against a yaw of 90 has a chord of about 0.765, giving 4 *
    // 22.5 = 90. The min keeps rounding from pushing asin out of its domain.
    const double degrees = 4.0 * std::asin(std::min(chord / 2.0, 1.0)) * 180.0 / 3.14159265358979323846;
    if (degrees <= toleranceDegrees) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rotations differ by " << degrees << " degrees";
}

// ---- Euler angles

struct EulerTurn {
    // Angles in degrees around x, y and z; output is where input should point after the turn.
    Vector3 euler;
    Vector3 input;
    Vector3 output;
};

TEST(QuaternionEuler, TurnsAxesTheLeftHandedWayInZThenXThenYOrder) {
    const EulerTurn cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right},
        {{90, 0, 0}, Vector3::forward, Vector3::down},
        {{0, 0, 90}, Vector3::right, Vector3::up},
        {{0, -90, 0}, Vector3::forward, Vector3::left},
        {{0, 180, 0}, Vector3::forward, Vector3::back},
        // Order: x before y. Applying y first would leave forward at right.
        {{90, 90, 0}, Vector3::forward, Vector3::down},
        // Order: z before y. Applying y first would give left.
        {{0, 90, 90}, Vector3::up, Vector3::forward},
    };
    for (const EulerTurn& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.output));
    }
    // Read from right to left this is z by 30, then x by 10, then y by 20, the order Euler must
    // follow. Three different angles make a swapped pair visible.
    const Quaternion composed =
        Quaternion::AngleAxis(20, Vector3::up) * Quaternion::AngleAxis(10, Vector3::right) *
        Quaternion::AngleAxis(30, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(10, 20, 30), composed));
}

// The x values stay within 90 degrees of level, counting 350 as -10 and 275 as -85, because beyond
// that a rotation reads back as a different triple. Near does not wrap angles, so 359.999 in place
// of 0 would fail.
TEST(QuaternionEuler, EulerAnglesRoundTripIntoZeroTo360) {
    const Vector3 cases[] = {{10, 20, 30}, {30, 200, 350}, {0, 0, 0}, {350, 45, 90}, {80, 300, 10}, {275, 10, 5}};
    for (const Vector3& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z);
        const Vector3 read = Quaternion::Euler(c).eulerAngles();
        EXPECT_TRUE(Near(read, c, 2e-3f));
        EXPECT_TRUE(SameRotation(Quaternion::Euler(read), Quaternion::Euler(c)));
    }
    // Negative input comes back shifted by a full turn: -10 as 350 and -90 as 270.
    EXPECT_TRUE(Near(Quaternion::Euler(-10, -90, 0).eulerAngles(), Vector3(350, 270, 0), 2e-3f));
    // x beyond 90 is read back as the equivalent rotation with x in range.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(Quaternion::Euler(120, 0, 0).eulerAngles()), Quaternion::Euler(120, 0, 0)));
}

// With x at 90 the y and z turns share one axis and just their difference matters, so (90, 30, 40)
// equals (90, 350, 0); at 270 it is their sum. The original triple cannot be recovered, so the
// test compares rotations and the range of the angles.
TEST(QuaternionEuler, EulerAnglesAtGimbalLockKeepTheRotation) {
    const Vector3 cases[] = {{90, 30, 40}, {270, 10, 60}, {90, 0, 0}};
    for (const Vector3& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z);
        const Quaternion q = Quaternion::Euler(c);
        const Vector3 read = q.eulerAngles();
        // The tolerance is wider than the default because sine is flat near 90 degrees: an error
        // of 6e-8 in it already amounts to about 0.02 degrees.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(read), q, 0.1f));
        for (const float angle : {read.x, read.y, read.z}) {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
    }
}

// ---- construction from directions

TEST(QuaternionLook, LookRotationPointsForwardAndKeepsUpUpright) {
    const struct { Vector3 forward, up; } cases[] = {
        {Vector3::right, Vector3::up}, {Vector3(1, 1, 1), Vector3::up}, {Vector3::back, Vector3::up},
        {Vector3(0, -2, 1), Vector3::up}, {Vector3::forward, Vector3::right}, {Vector3(3, 0, -4), Vector3(0, 5, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3::forward, c.forward.normalized()));
        // Forward alone leaves the roll open. The next three checks fix it: up is square to
        // forward, leans towards the requested up, and right equals Cross(up, forward), which also
        // settles handedness.
        const Vector3 up = q * Vector3::up;
        EXPECT_NEAR(Vector3::Dot(up, c.forward), 0.0f, 1e-5f);
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
        EXPECT_NEAR(Vector3::Dot(q * Vector3::right, Vector3::Cross(c.up, c.forward).normalized()), 1.0f, 1e-5f);
    }
    // Leaving out the up argument must give the upright pose, here a plain yaw of 90.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
}

TEST(QuaternionLook, DegenerateLooksFallBackSafely) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
    // Up parallel to forward: still faces the way asked.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::down) * Vector3::forward, Vector3::down));
    // Straight up with a length of 3, so the fallback must cope with a direction that is not unit
    // length.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3(0, 3, 0)) * Vector3::forward, Vector3::up));
}

// For opposite vectors many axes give a valid half turn, so the test checks where from lands and
// how large the turn is, not the axis. The last pair differs in length alone and must give no
// turn.
TEST(QuaternionLook, FromToRotationTakesTheShortestTurn) {
    const struct { Vector3 from, to; } cases[] = {
        {Vector3::forward, Vector3::right}, {Vector3::up, Vector3(1, 1, 0)}, {Vector3::forward, Vector3::back},
        {Vector3::up, Vector3::down}, {Vector3::right, Vector3::right * 3.0f},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized()));
        // The allowance of 0.2 degrees covers the coarse angle obtained from a dot product near 1,
        // as in the pair that needs no turn.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 0.2f);
    }
}

TEST(QuaternionAxis, AngleAxisAndToAngleAxisAgree) {
    float angle = 0.0f;
    Vector3 axis;
    // The axis goes in with a length of about 3.74 and must come back as a unit vector, with the
    // angle unaffected by that length.
    Quaternion::AngleAxis(75.0f, Vector3(1, 2, 3)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 2, 3).normalized()));
    // A rotation of zero has no axis of its own, so the test asks for some unit vector and does
    // not say which. A zero or NaN axis would fail the length check.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_FLOAT_EQ(angle, 0.0f);
    EXPECT_NEAR(axis.magnitude(), 1.0f, 1e-6f);
}

// ---- algebra

TEST(QuaternionAlgebra, CompositionAppliesTheRightOperandFirst) {
    // Yaw takes forward to right and pitch takes it to down, and each leaves the other's result in
    // place. The two products therefore end at down and right, which shows which operand acted
    // first.
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward, yaw * (pitch * Vector3::forward)));
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward, Vector3::down));
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward, Vector3::right));
}

TEST(QuaternionAlgebra, InverseUndoesAndAngleIgnoresSign) {
    const Quaternion q = Quaternion::Euler(25, -70, 140);
    const Vector3 v(1, -2, 3);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-4f));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));

    // The same rotation with the opposite sign: the angle between them must be 0, yet == must say
    // they differ because their dot product is -1.
    const Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    EXPECT_FLOAT_EQ(Quaternion::Angle(q, negated), 0.0f);
    EXPECT_FALSE(q == negated);  // Unity compares the raw dot product
    // A difference of 0.01 degrees lies within the equality tolerance, since the dot product
    // differs from 1 by about 4e-9.
    EXPECT_TRUE(q == Quaternion::Euler(25, -70, 140.01f));
    // A yaw of 270 is the same as 90 the other way, and Angle reports the shorter turn.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);
    // A zero quaternion cannot be scaled to unit length, so normalizing it gives identity. The
    // next check has length 2 and scales to a half turn about y.
    EXPECT_TRUE(SameRotation(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity));
    EXPECT_TRUE(SameRotation(Quaternion(0, 2, 0, 0).normalized(), Quaternion::Euler(0, 180, 0)));
}

// ---- interpolation

TEST(QuaternionInterpolation, SlerpKeepsConstantSpeedAndLerpDoesNot) {
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    // Both methods agree halfway by symmetry, so the quarter point is needed to tell them apart:
    // 22.5 degrees for Slerp against about 21.6 for Lerp.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, b, 0.25f)), 21.6f, 0.1f);  // nlerp lags at quarter time
    // The dot product of a quaternion with itself is its squared length. A straight blend at 0.3
    // would give about 0.877, so 1 shows that Lerp normalizes its result.
    EXPECT_NEAR(Quaternion::Dot(Quaternion::Lerp(a, b, 0.3f), Quaternion::Lerp(a, b, 0.3f)), 1.0f, 1e-5f);
}

TEST(QuaternionInterpolation, ClampedVariantsStopAtTheEndsAndBothTakeTheShortWay) {
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    // Same rotation as b with a negative dot product against a. Without a sign flip, halfway would
    // fall at a yaw of -135 instead of 45.
    const Quaternion bNegated(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -1.0f), a));
    // Past the end the turn goes on at the same rate, so twice 90 gives 180 where the clamped
    // version stops at 90.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, bNegated, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, bNegated, 0.5f), Quaternion::Euler(0, 45, 0)));
}

TEST(QuaternionInterpolation, RotateTowardsClampsToTheMaximumStep) {
    const Quaternion from = Quaternion::identity;
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    // A step of 120 stops at the target, 90 degrees away, and a negative step turns away from it,
    // so -30 ends at a yaw of -30.
    const struct { float maxDegrees, expectedYaw; } cases[] = {{30, 30}, {90, 90}, {120, 90}, {0, 0}, {-30, -30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxDegrees);
        EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, c.maxDegrees), Quaternion::Euler(0, c.expectedYaw, 0)));
    }
    // The two ends coincide, so a step taken as a share of the angle between them would divide by
    // zero.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(to, to, 5.0f), to));
}

// ---- matrices

TEST(Matrix4x4Transforms, TrsScalesThenRotatesThenMoves) {
    const Vector3 position(1, 2, 3);
    const Quaternion rotation = Quaternion::Euler(0, 90, 0);
    const Vector3 scale(2, 1, 1);
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    // Scaling gives (2, 0, 1), the yaw turns that into (1, 0, -2), and the move ends at (2, 2, 1).
    // Rotating before scaling would give (2, 0, -1), so the uneven scale exposes a swapped order.
    const Vector3 p(1, 0, 1);
    EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), position + rotation * Vector3::Scale(scale, p)));
    EXPECT_TRUE(Near(trs.MultiplyPoint(p), Vector3(2, 2, 1)));
    // A vector is a direction, so the translation is left out and the result is (1, 0, -2).
    EXPECT_TRUE(Near(trs.MultiplyVector(p), Vector3(1, 0, -2)));
    const Matrix4x4 composed = Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
    EXPECT_TRUE(trs == composed);
    EXPECT_TRUE(Near(trs.GetPosition(), position));
    // The x scale of 2 must be divided out of the matrix before the rotation can be read from it.
    EXPECT_TRUE(SameRotation(Matrix4x4::TRS(position, Quaternion::Euler(10, 20, 30), scale).rotation(),
                             Quaternion::Euler(10, 20, 30)));
}

TEST(Matrix4x4Transforms, InverseUndoesTrsAndSingularGivesZero) {
    const Matrix4x4 trs = Matrix4x4::TRS({4, -1, 7}, Quaternion::Euler(30, 60, 10), {2, 3, 0.5f});
    const Matrix4x4 product = trs * trs.inverse();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) EXPECT_NEAR(product(row, column), row == column ? 1.0f : 0.0f, 1e-5f);
    const Vector3 p(3, 1, -2);
    EXPECT_TRUE(Near(trs.inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p, 1e-4f));
    // A rotation has determinant 1 and the move adds nothing, leaving the product of the scales: 2
    // * 3 * 0.5 = 3.
    EXPECT_NEAR(trs.determinant(), 3.0f, 1e-4f);
    // Flattening y makes the matrix singular; the inverse is then the zero matrix, which callers
    // can test for, and not an exception.
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).inverse() == Matrix4x4::zero);
    EXPECT_TRUE(trs.transpose().transpose() == trs);
    EXPECT_FLOAT_EQ(trs.transpose()(0, 3), trs(3, 0));
}

TEST(Matrix4x4Transforms, WorldToCameraPutsTheViewOnPlusZ) {
    const Matrix4x4 view = Matrix4x4::WorldToCamera({0, 0, -10}, Quaternion::identity);
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(Vector3::zero), {0, 0, 10}));

    const Quaternion turned = Quaternion::Euler(0, 90, 0);  // looking along +x
    const Matrix4x4 turnedView = Matrix4x4::WorldToCamera({1, 0, 0}, turned);
    // The point is 5 units ahead of a camera at x = 1, so it lands at depth 5 on the camera's own
    // z axis.
    EXPECT_TRUE(Near(turnedView.MultiplyPoint3x4({6, 0, 0}), {0, 0, 5}));
    EXPECT_TRUE(Near(turnedView.MultiplyPoint3x4({1, 0, -1}), {1, 0, 0}));  // world -z is the camera's right
    EXPECT_TRUE(turnedView == Matrix4x4::TRS({1, 0, 0}, turned, Vector3::one).inverse());
    // LookAt maps local directions to world ones, so local forward becomes the viewing direction.
    // A view matrix would send world forward to the camera's left instead.
    EXPECT_TRUE(Near(Matrix4x4::LookAt({1, 0, 0}, {5, 0, 0}).MultiplyVector(Vector3::forward), Vector3::right));
}

TEST(Matrix4x4Projection, PerspectiveMapsTheFrustumOntoClipSpace) {
    const float fov = 60.0f, aspect = 2.0f, zNear = 0.5f, zFar = 100.0f;
    const Matrix4x4 projection = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // Half the height of the frustum at depth 1, about 0.577 for 60 degrees. Multiplying by a
    // depth gives the edge there, and by aspect the half width.
    const float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    // Near and far map to -1 and 1. The last row takes its z from the projection itself, so it
    // checks x and y alone; depth is not linear, and 10 out of 100 already gives about 0.91.
    const struct { Vector3 view, ndc; } cases[] = {
        {{0, 0, zNear}, {0, 0, -1}},
        {{0, 0, zFar}, {0, 0, 1}},
        {{0, zNear * halfHeight, zNear}, {0, 1, -1}},
        {{-zFar * halfHeight * aspect, 0, zFar}, {-1, 0, 1}},
        {{10 * halfHeight * aspect, -10 * halfHeight, 10}, {1, -1, projection.MultiplyPoint({0, 0, 10}).z}},
    };
    for (const auto& c : cases) EXPECT_TRUE(Near(projection.MultiplyPoint(c.view), c.ndc, 1e-4f));
    EXPECT_FLOAT_EQ((projection * Vector4(0, 0, 7, 1)).w, 7.0f);  // w carries view depth

    // Arguments run left, right, bottom, top, near, far, so a corner at the origin maps to (-1,
    // -1, -1).
    const Matrix4x4 ortho = Matrix4x4::Ortho(0, 1080, 0, 1920, 0, 10);
    EXPECT_TRUE(Near(ortho.MultiplyPoint({1080, 0, 0}), {1, -1, -1}));
    EXPECT_TRUE(Near(ortho.MultiplyPoint({540, 1920, 10}), {0, 1, 1}));
}

// Each input would collapse the volume or make the matrix meaningless: no opening angle, an
// infinite tangent at 180, zero width, a near plane at the eye, no depth range, and left equal to
// right.
TEST(Matrix4x4Projection, RejectsImpossibleFrustums) {
    EXPECT_THROW(Matrix4x4::Perspective(0, 1, 0.1f, 10), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Perspective(180, 1, 0.1f, 10), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Perspective(60, 0, 0.1f, 10), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Perspective(60, 1, 0, 10), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Perspective(60, 1, 10, 10), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Ortho(0, 0, 0, 1, 0, 1), std::invalid_argument);
}

}  // namespace
