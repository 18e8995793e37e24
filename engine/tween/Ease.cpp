/*
 * Computes eased progress as pure functions of t and the shape, with no stored state. EaseValue
 * settles both ends first and then picks a formula, so the helpers only see t strictly between 0
 * and 1. The longer bounce and elastic curves have their own helpers, and the elastic ones share
 * ElasticTerms.
 */
#include "engine/tween/Ease.hpp"

#include <cmath>

#include "engine/math/Mathf.hpp"

namespace engine {
namespace {

constexpr float HalfPi = Mathf::PI * 0.5f;
constexpr float TwoPi  = Mathf::PI * 2.0f;

// Four parabolas of equal steepness, each shifted to its own low point. As n is d squared, each
// arc reaches 1 where it meets the next: the second spans 0.5 / d either side of its centre,
// giving 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitudes below 1 cannot reach the end value, so they fall back to 1 as in Penner's original.
void ElasticTerms(const EaseShape& shape, float defaultPeriod, float& amplitude, float& period, float& shift) {
    period    = shape.Period > 0.0f ? shape.Period : defaultPeriod;
    amplitude = shape.Amplitude;
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        shift     = period / 4.0f;
    } else {
        // Picks the shift where the sine at zero is -1 / amplitude, so the wave meets its end
        // value exactly; for amplitude 1 this equals period / 4.
        shift = period / TwoPi * std::asin(1.0f / amplitude);
    }
}

float InElastic(float t, const EaseShape& shape) {
    float a, p, s;
    ElasticTerms(shape, 0.3f, a, p, s);
    t -= 1.0f;
    return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * TwoPi / p));
}

float OutElastic(float t, const EaseShape& shape) {
    float a, p, s;
    ElasticTerms(shape, 0.3f, a, p, s);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * TwoPi / p) + 1.0f;
}

float InOutElastic(float t, const EaseShape& shape) {
    float a, p, s;
    ElasticTerms(shape, 0.3f * 1.5f, a, p, s);
    // Maps t to -1..1; both branches give 0.5 at the middle.
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * TwoPi / p));
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * TwoPi / p) * 0.5f + 1.0f;
}

} // namespace

float EaseValue(Ease ease, float t, const EaseShape& shape) {
    // Needed for exact ends: the elastic formulas still carry a factor of 2^-10 at their far end.
    if (!(t > 0.0f)) return 0.0f; // NaN lands here too
    if (t >= 1.0f) return 1.0f;
    const float s = shape.Overshoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InSine: return 1.0f - std::cos(t * HalfPi);
        case Ease::OutSine: return std::sin(t * HalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
        // Negative until t passes s / (s + 1), about 0.63 by default; t = 0.5 gives about -0.088.
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the larger factor keeps the default dip near
            // 0.1, as in InBack.
            const float k = s * 1.525f;
            float       u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
            u -= 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InElastic: return InElastic(t, shape);
        case Ease::OutElastic: return OutElastic(t, shape);
        case Ease::InOutElastic: return InOutElastic(t, shape);
        // The in kind is the out kind turned around in both time and value.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : OutBounce(2.0f * t - 1.0f) * 0.5f + 0.5f;
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

} // namespace engine
