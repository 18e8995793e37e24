#pragma once
#include <vector>

namespace engine {

// One key point of a curve.
struct Keyframe {
    float Time  = 0.0f;
    float Value = 0.0f;
};

enum class CurveInterpolation {
    Linear, // straight segments between keys
    Smooth, // cubic Hermite with automatic tangents: flat at the ends and at peaks, so it never overshoots a key
};

// A value over time given by key points, usable as a tween's ease. Keys are kept sorted by time; outside
// the keys the curve holds the first or last value. An empty curve reads 0.
class AnimationCurve {
    std::vector<Keyframe> _keys;
    std::vector<float>    _tangents;
    CurveInterpolation    _interpolation = CurveInterpolation::Smooth;

public:
    AnimationCurve() = default;
    // Throws std::invalid_argument for a key with a time or value that is not finite.
    explicit AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation = CurveInterpolation::Smooth);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    const std::vector<Keyframe>& keys() const { return _keys; }
    CurveInterpolation           interpolation() const { return _interpolation; }
    bool                         empty() const { return _keys.empty(); }
    // Time of the last key (0 for an empty curve): a tween maps its progress 0..1 onto 0..lastTime.
    float lastTime() const { return _keys.empty() ? 0.0f : _keys.back().Time; }

    float Evaluate(float time) const;

private:
    void ComputeTangents();
};

} // namespace engine
