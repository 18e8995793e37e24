/*
 * Pins down the scalar maths helpers: rounding, interpolation, wrapped angles and damped motion.
 * Tables of cases feed the wider tests, and SCOPED_TRACE tags a failure with the case in hand.
 * Rounding results are compared exactly, so a value one float step away fails, while the angle
 * tests leave a small tolerance. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/math/Mathf.hpp"

using engine::Mathf;
using engine::Rounding;

namespace {

struct RoundCase {
    float value;
    int awayFromZero;
    int toEven;
};

// A tie is what separates the modes: 2.5 goes to 3 away from zero but to the even 2, while 2.4 and
// 2.6 ignore the mode. Negative ties mirror positive ones.
TEST(MathfRounding, RoundToIntResolvesHalvesByMode) {
    const RoundCase cases[] = {
        {0.5f, 1, 0},   {1.5f, 2, 2},   {2.5f, 3, 2},     {-0.5f, -1, 0}, {-1.5f, -2, -2},
        {-2.5f, -3, -2}, {2.4f, 2, 2},  {2.6f, 3, 3},     {-2.6f, -3, -3},
        {0.49999997f, 0, 0},  // largest float below a half: not a half, whatever the mode
        {12.5f, 13, 12},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::RoundToInt(c.value, Rounding::HalfAwayFromZero), c.awayFromZero);
        EXPECT_EQ(Mathf::RoundToInt(c.value, Rounding::HalfToEven), c.toEven);
        EXPECT_EQ(Mathf::Round(c.value, Rounding::HalfToEven), static_cast<float>(c.toEven));
    }
}

// Casting NaN or a float outside int's range to int is undefined behaviour in C++, so these inputs
// need an answer that does not come from a plain cast.
TEST(MathfRounding, RoundToIntSaturatesOutOfRangeAndMapsNanToZero) {
    EXPECT_EQ(Mathf::RoundToInt(1e20f, Rounding::HalfToEven), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::RoundToInt(-1e20f, Rounding::HalfAwayFromZero), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::RoundToInt(std::nanf(""), Rounding::HalfToEven), 0);
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(1e20f), std::numeric_limits<int>::max());
}

struct DecimalCase {
    float value;
    int decimals;
    float toEven;
    float awayFromZero;
};

// Halves are judged on the float's exact value: 12.25f is a half, 12.35f lies just above one.
TEST(MathfRounding, RoundToDecimalsJudgesHalvesOnTheExactFloat) {
    const DecimalCase cases[] = {
        {12.25f, 1, 12.2f, 12.3f},
        {12.35f, 1, 12.4f, 12.4f},        // 12.3500003814...
        {0.35f, 1, 0.3f, 0.3f},           // 0.3499999940...: below the half, though 0.35f * 10 rounds to 3.5f
        {0.45f, 1, 0.4f, 0.4f},           // 0.4499999880...
        {-12.25f, 1, -12.2f, -12.3f},
        {0.125f, 2, 0.12f, 0.13f},
        {100.0f / 3.0f, 1, 33.3f, 33.3f},  // an unlock at 1 of 3
        {200.0f / 3.0f, 1, 66.7f, 66.7f},
        {100.0f, 1, 100.0f, 100.0f},
        {2.5f, 0, 2.0f, 3.0f},
    };
    // The expected values are float literals compared exactly, so 12.25f to one place must be the
    // very float 12.2f, not a neighbour left over from scaling.
    for (const DecimalCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals << " decimals");
        EXPECT_EQ(Mathf::Round(c.value, c.decimals, Rounding::HalfToEven), c.toEven);
        EXPECT_EQ(Mathf::Round(c.value, c.decimals, Rounding::HalfAwayFromZero), c.awayFromZero);
    }
}

TEST(MathfRounding, RoundToDecimalsRejectsDecimalsOutOfRange) {
    EXPECT_THROW(Mathf::Round(1.0f, -1, Rounding::HalfToEven), std::invalid_argument);
    EXPECT_THROW(Mathf::Round(1.0f, 16, Rounding::HalfToEven), std::invalid_argument);
    EXPECT_EQ(Mathf::Round(Mathf::Infinity, 2, Rounding::HalfToEven), Mathf::Infinity);
}

TEST(MathfInterpolation, ClampsAndHandlesDegenerateRanges) {
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // A range of zero width has no fraction to report; dividing by it would be 0 / 0, so the
    // answer is fixed at 0.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

// The tolerance grows with the operands: a gap of 0.5 passes at one million, while 0.00001 fails
// at 1. Near zero it is tiny, so 1e-6f is not taken for zero.
TEST(MathfInterpolation, ApproximatelyIsRelativeToMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

struct AngleCase {
    float current;
    float target;
    float delta;
};

TEST(MathfAngles, DeltaAngleTakesTheShortWayRound) {
    // Results lie above -180 and up to 180: a half turn reads as +180 from either side, and 190
    // becomes 190 - 360 = -170.
    const AngleCase cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180}, {720, 10, 10}, {0, 190, -170}};
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f);
    }
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f, 1e-4f);
    // The result is not wrapped: 350 + 20 * 0.5 stays 360 instead of becoming 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
}

TEST(MathfAngles, RepeatAndPingPongWrapNegativeAndLargeValues) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    // The value climbs to 3 and back with a period of 6, so 4 folds to 6 - 4 = 2.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(7.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 3.0f), 1.0f);
}

TEST(MathfSmoothDamp, ReachesTargetWithoutOvershootAndSurvivesZeroStep) {
    float position = 0.0f;
    float velocity = 0.0f;
    float previous = position;
    for (int frame = 0; frame < 300; ++frame) {
        // The call updates velocity, which must carry over from frame to frame. The loop covers
        // 300 / 60 = 5 seconds, many times the 0.3 smoothing time.
        position = Mathf::SmoothDamp(position, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(position, 10.0f);
        ASSERT_GE(position, previous);
        previous = position;
    }
    EXPECT_NEAR(position, 10.0f, 1e-3f);

    // With a zero time step, velocity taken as distance over time would be 0 / 0, and NaN would
    // fail the check on still.
    float still = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, still, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(still, 0.0f);

    float capped = 0.0f;
    const float stepped = Mathf::SmoothDamp(0.0f, 100.0f, capped, 1.0f, 2.0f, 0.1f);
    EXPECT_LT(stepped, 2.0f * 0.1f + 1e-4f);  // maxSpeed bounds the first step
}

}  // namespace
