/*
 * Checks the easing functions and the keyframe curves by evaluating them at chosen points. The
 * table kCases drives the EaseKinds suite, whose checks run for each row: exact ends, a known
 * midpoint, clamping and continuity. Separate tests cover what holds only for some kinds, such as
 * staying between 0 and 1 or reacting to shape parameters. The AnimationCurve tests then build
 * curves from keys and compare values between, at and outside them.
 */
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Ease.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using engine::Ease;
using engine::EaseValue;

struct EaseCase {
    Ease  Kind;
    float Middle; // value at t = 0.5
};

// Values at the midpoint from Penner's equations (Back with the classic 1.70158 overshoot,
// Elastic with amplitude 1 and its classic periods).
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f},         {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},      {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},     {Ease::InSine, 0.2928932f},   {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},      {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},      {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f},   {Ease::InBounce, 0.234375f},  {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

// Adds no state; the base class hands the current row of the table to a test through GetParam.
class EaseKinds : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseKinds, StartAtZeroEndAtOneAndHitTheMidpoint) {
    const EaseCase c = GetParam();
    // The ends are compared exactly, so a finished ease lands on its target without a rounding
    // error. The midpoint gets a tolerance, as the table holds rounded values.
    EXPECT_EQ(EaseValue(c.Kind, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(c.Kind, 1.0f), 1.0f);
    // For InBack the formula t²((s + 1)t - s) with s = 1.70158 gives 0.25 * (1.35079 - 1.70158) =
    // -0.0876975.
    EXPECT_NEAR(EaseValue(c.Kind, 0.5f), c.Middle, 1e-5f);
}

TEST_P(EaseKinds, ClampProgressOutsideZeroToOne) {
    const Ease kind = GetParam().Kind;
    EXPECT_EQ(EaseValue(kind, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(kind, 2.0f), 1.0f);
    // Comparisons with NaN are false, so a clamp made of plain < and > tests would let it through.
    EXPECT_EQ(EaseValue(kind, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// The in-out kinds are two pieces glued at the middle; a wrong offset shows as a jump there.
TEST_P(EaseKinds, HaveNoJumps) {
    const Ease kind = GetParam().Kind;
    float      prev = EaseValue(kind, 0.0f);
    // A step is 0.0005, so the limit of 0.03 allows an average slope below 60 between samples
    // while still catching a jump of that size.
    for (int i = 1; i <= 2000; ++i) {
        const float v = EaseValue(kind, static_cast<float>(i) / 2000.0f);
        EXPECT_LT(std::abs(v - prev), 0.03f) << "at t = " << static_cast<float>(i) / 2000.0f;
        prev = v;
    }
}

// Makes one instance per row, so a kind added to kCases gets all three checks with no further
// code.
INSTANTIATE_TEST_SUITE_P(AllKinds, EaseKinds, ::testing::ValuesIn(kCases));

// Back and Elastic leave the range and Bounce runs backwards between its hits, so these families
// are left out.
TEST(Ease, PlainKindsNeverGoBackwardsNorLeaveZeroToOne) {
    for (Ease kind : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                      Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine}) {
        // Starting from 0 makes the first comparison a lower bound too; the small tolerance below
        // forgives rounding.
        float prev = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float v = EaseValue(kind, static_cast<float>(i) / 100.0f);
            EXPECT_GE(v, prev - 1e-6f) << static_cast<int>(kind);
            EXPECT_LE(v, 1.0f);
            prev = v;
        }
    }
}

TEST(Ease, BackOvershootAndElasticShapeAreHonoured) {
    EXPECT_FLOAT_EQ(EaseValue(Ease::InBack, 0.5f, {0.0f}), 0.125f); // no overshoot: a plain cubic
    // By the same formula an overshoot of 3 gives 0.25 * (2 - 3) = -0.25, deeper than the default
    // -0.0877.
    EXPECT_LT(EaseValue(Ease::InBack, 0.5f, {3.0f}), EaseValue(Ease::InBack, 0.5f));
    // An amplitude below 1 could not reach the end: it falls back to the classic shape.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutElastic, 0.5f, {1.70158f, 0.5f, 0.0f}), 1.015625f);
    // An amplitude above 1 is usable, so here it must visibly change the curve instead of falling
    // back.
    EXPECT_GT(std::abs(EaseValue(Ease::OutElastic, 0.1f, {1.70158f, 2.0f, 0.0f}) - EaseValue(Ease::OutElastic, 0.1f)), 0.01f);
}

// ---- curves ------------------------------------------------------------------------

using engine::AnimationCurve;
using engine::CurveInterpolation;
using engine::Keyframe;

TEST(AnimationCurve, LinearCurveInterpolatesStraightAndHoldsItsEnds) {
    const AnimationCurve c({{0.0f, 0.0f}, {1.0f, 2.0f}, {3.0f, -2.0f}}, CurveInterpolation::Linear);
    // Halfway from 0 to 2 gives 1. The next check is halfway between times 1 and 3, where 2 falls
    // to -2 and passes 0. Outside the keys the nearest end value holds.
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(10.0f), -2.0f);
}

TEST(AnimationCurve, SmoothCurvePassesThroughKeysWithFlatEnds) {
    const AnimationCurve c = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 0.0f);
    // 3t² - 2t³ at 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.15625f); // smoothstep: flat tangents at both ends
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 1.0f);
}

TEST(AnimationCurve, SmoothCurveNeverOvershootsAPeakKey) {
    // The slopes beside the peak are 5 and -1.25. A tangent from their plain average, 1.875, would
    // carry the curve above 1 just after the key.
    const AnimationCurve c({{0.0f, 0.0f}, {0.2f, 1.0f}, {1.0f, 0.0f}});
    EXPECT_FLOAT_EQ(c.Evaluate(0.2f), 1.0f);
    for (int i = 0; i <= 100; ++i) EXPECT_LE(c.Evaluate(static_cast<float>(i) / 100.0f), 1.0f + 1e-6f);
}

TEST(AnimationCurve, SmoothInteriorKeyOnASlopeKeepsTheSlope) {
    const AnimationCurve c({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}});
    // The middle tangent is the neighbours' slope (1), so just after it the curve keeps rising.
    EXPECT_GT(c.Evaluate(1.01f), 1.0f);
    EXPECT_LT(c.Evaluate(0.99f), 1.0f);
}

TEST(AnimationCurve, KeysAreSortedAndOddCurvesAreSafe) {
    const AnimationCurve unsorted({{1.0f, 10.0f}, {0.0f, 0.0f}}, CurveInterpolation::Linear);
    EXPECT_FLOAT_EQ(unsorted.Evaluate(0.5f), 5.0f);
    // The time of the latest key, not of the one passed last, which was 0.
    EXPECT_FLOAT_EQ(unsorted.lastTime(), 1.0f);

    // A curve without keys evaluates to 0, and a curve with one key gives that key's value even
    // before its time.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    EXPECT_EQ(AnimationCurve({{0.5f, 7.0f}}).Evaluate(0.0f), 7.0f);
    // Two keys at one time make a step rather than a division by zero.
    const AnimationCurve step({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}}, CurveInterpolation::Linear);
    EXPECT_FLOAT_EQ(step.Evaluate(0.49f), 0.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(0.51f), 1.0f);
}

TEST(AnimationCurve, RejectsKeysThatAreNotFinite) {
    // Covers both fields: an infinite time here and a NaN value below.
    EXPECT_THROW(AnimationCurve({{0.0f, 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f}}), std::invalid_argument);
    EXPECT_THROW(AnimationCurve({{0.0f, std::numeric_limits<float>::quiet_NaN()}}), std::invalid_argument);
}

} // namespace
