#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

struct TrailPoint {
    Vector3 Position;
    float   Time = 0.0f; // Time::time() when the point was laid
};

// A ribbon behind a moving object: recent world positions with the time each was laid, dropped
// once older than time(). Points are laid in LateUpdate, after everything has moved. The renderer
// draws a camera-facing strip whose width and colour go from start (at the object) to end (at the
// oldest point). At most MaxPoints points are kept; the oldest go first.
class TrailRenderer : public Component {
    std::vector<TrailPoint> _points; // oldest first
    float                   _time             = 0.5f;
    float                   _startWidth       = 0.1f;
    float                   _endWidth         = 0.0f;
    Color                   _startColor       = Color::white;
    Color                   _endColor         = Color(1, 1, 1, 0);
    float                   _minVertexDistance = 0.1f;
    bool                    _emitting         = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

public:
    static constexpr std::size_t MaxPoints = 256;

    TrailRenderer();

    float        time() const { return _time; }
    void         SetTime(float seconds) { _time = seconds < 0.0f ? 0.0f : seconds; }
    float        startWidth() const { return _startWidth; }
    float        endWidth() const { return _endWidth; }
    void         SetWidths(float start, float end) { _startWidth = start; _endWidth = end; }
    const Color& startColor() const { return _startColor; }
    const Color& endColor() const { return _endColor; }
    void         SetStartColor(const Color& color) { _startColor = color; }
    void         SetEndColor(const Color& color) { _endColor = color; }
    float        minVertexDistance() const { return _minVertexDistance; }
    void         SetMinVertexDistance(float distance) { _minVertexDistance = distance; }
    bool         emitting() const { return _emitting; }
    void         SetEmitting(bool emitting) { _emitting = emitting; }

    // Forget every point (a pooled bullet that is reused elsewhere must not draw a streak there).
    void Clear() { _points.clear(); }

    const std::vector<TrailPoint>& points() const { return _points; }
    // Width and colour at a point of the given age: age 0 is the start, age >= time() the end.
    float WidthAt(float age) const;
    Color ColorAt(float age) const;
};

} // namespace engine
