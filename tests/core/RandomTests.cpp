/*
 * Checks the engine's random numbers for repeatability, exact range ends and even spread. The
 * generator is state shared through static calls, so tests that depend on the drawn values call
 * InitState first and then see the same sequence on each run. Ranges are checked by their bounds
 * and the values reached, shapes and rotations by averages over many samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Random.hpp"

using namespace engine;

TEST(Random, SameSeedGivesTheSameSequence) {
    auto draw = [](std::uint64_t seed) {
        Random::InitState(seed);
        std::vector<float> out;
        // Each element adds a float draw to an integer draw, so both kinds of range must repeat
        // for the sequences to match.
        for (int i = 0; i < 8; ++i) out.push_back(Random::Range(0.0f, 100.0f) + static_cast<float>(Random::Range(0, 1000)));
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(Random, IntegerRangeExcludesItsMaximumAndReachesEveryOtherValue) {
    struct Case {
        int min, max;
    };
    // The last two cases sit at the ends of int and hold one value each. The lowest int is written
    // as a subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {{0, 2}, {-3, 3}, {5, 6}, {-2147483647 - 1, -2147483647}, {2147483646, 2147483647}};
    Random::InitState(7);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // The count of distinct values must equal the width, as 3 - (-3) = 6 for the second case;
        // long long keeps the subtraction from overflowing.
        EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min) << c.min << ".." << c.max;
    }
}

TEST(Random, EmptyOrReversedIntegerRangeGivesItsMinimum) {
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(9, 2), 9);
}

TEST(Random, FullIntegerRangeSpansBothSigns) {
    Random::InitState(11);
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        // The width here is 2^32 - 1, more than an int can hold, so a range computed in int would
        // overflow.
        const int v = Random::Range(-2147483647 - 1, 2147483647);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random::InitState(1);
    // The loop allows 2^28 draws, 16 for each step, so an end value is missed with a chance of
    // about e^-16; it stops once both ends are seen.
    bool sawMin = false, sawMax = false;
    // The generator has 2^24 steps; a fixed seed makes this search deterministic.
    for (long i = 0; i < (1L << 28) && !(sawMin && sawMax); ++i) {
        const float v = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        sawMin |= v == -1.0f;
        sawMax |= v == 1.0f;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
    EXPECT_EQ(Random::Range(3.5f, 3.5f), 3.5f);
}

TEST(Random, PointsFillTheUnitSphereAndCircle) {
    Random::InitState(3);
    constexpr int n = 20000;
    Vector3       sphereSum;
    Vector2       circleSum;
    int           sphereInner = 0, circleInner = 0;
    for (int i = 0; i < n; ++i) {
        const Vector3 p = Random::insideUnitSphere();
        const Vector2 q = Random::insideUnitCircle();
        ASSERT_LE(p.sqrMagnitude(), 1.0f);
        ASSERT_LE(q.sqrMagnitude(), 1.0f);
        sphereSum += p;
        circleSum += q;
        sphereInner += p.magnitude() < 0.5f;
        circleInner += q.magnitude() < 0.5f;
    }
    EXPECT_LT((sphereSum / n).magnitude(), 0.02f);
    EXPECT_LT((circleSum / n).magnitude(), 0.02f);
    // Uniform by volume and by area: an eighth of the ball and a quarter of the disc lie within half the radius.
    EXPECT_NEAR(sphereInner / double(n), 0.125, 0.01);
    // Drawing the radius evenly would put half of the points in here, not a quarter.
    EXPECT_NEAR(circleInner / double(n), 0.25, 0.015);
}

TEST(Random, RotationsAreUnitAndUniform) {
    Random::InitState(5);
    constexpr int n = 20000;
    Vector3       forwardSum, upSum;
    int           facingAway = 0;
    for (int i = 0; i < n; ++i) {
        const Quaternion q = Random::rotationUniform();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-4f);
        const Vector3 f = q * Vector3::forward;
        forwardSum += f;
        upSum += q * Vector3::up;
        facingAway += f.z < 0.0f;
    }
    // A constant unit quaternion would pass the length check; averages near zero and an even split
    // of facing show the spread.
    EXPECT_LT((forwardSum / n).magnitude(), 0.02f);
    EXPECT_LT((upSum / n).magnitude(), 0.02f);
    EXPECT_NEAR(facingAway / double(n), 0.5, 0.015);
}
