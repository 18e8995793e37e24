/*
 * Produces random numbers, points and rotations from one generator shared by the whole process.
 * Every result comes from NextUInt, directly or through value() and the ranges, so an extra draw
 * anywhere shifts all later ones. The same seed followed by the same calls repeats the integer
 * sequence.
 */
#include "engine/core/Random.hpp"

#include <cmath>

#include "engine/math/Mathf.hpp"

namespace engine {

namespace {
// xoshiro128** seeded through splitmix64: small, fast and fully specified.
struct Generator {
    // Must not be all zero, since the generator would then return zero forever. Seed's mixing
    // steps are reversible and its two inputs differ, so both halves cannot be zero.
    std::uint32_t s[4];

    void Seed(std::uint64_t seed) {
        for (int i = 0; i < 2; ++i) {
            std::uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            s[2 * i]     = static_cast<std::uint32_t>(z);
            s[2 * i + 1] = static_cast<std::uint32_t>(z >> 32);
        }
    }
    // k must lie between 1 and 31; a shift by 32 would be undefined.
    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    std::uint32_t Next() {
        // The result and t are taken from the old s[1], before the steps below change it.
        const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint32_t t      = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

Generator& State() {
    static Generator g = [] {
        Generator x{};
        // Without InitState each run therefore starts with the same sequence.
        x.Seed(0);
        return x;
    }();
    return g;
}
} // namespace

void          Random::InitState(std::uint64_t seed) { State().Seed(seed); }
std::uint32_t Random::NextUInt() { return State().Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range gives its lower bound and uses up no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scales the draw without a modulo: a draw of 2^31 with span 10 gives 5. For Range(-3, 3) pick
    // runs from 0 to 5, giving -3 to 2.
    const std::uint64_t pick = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(pick));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: both 0 and 1 are reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

// Draws points in the enclosing cube until one falls inside the sphere, which happens about 52% of
// the time, so the number of draws varies.
Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        // Points within 0.001 of the centre are redrawn, as they are too short to give a reliable
        // direction.
        if (p.sqrMagnitude() > 1e-6f) return p.normalized();
    }
}

Quaternion Random::rotationUniform() {
    // Shoemake's method.
    const float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    // The squares of a and b add up to 1, so the quaternion already has unit length and
    // normalising only removes rounding error.
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

} // namespace engine
