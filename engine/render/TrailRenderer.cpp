/*
 * Records where the object has been and works out how a point of a given age looks. Being enabled
 * puts the component into the render registry, and each LateUpdate first drops old points and then
 * may lay a new one.
 */
#include "engine/render/TrailRenderer.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/RenderRegistry.hpp"

namespace engine {

TrailRenderer::TrailRenderer() { _points.reserve(MaxPoints); }

void TrailRenderer::OnEnable() { RenderRegistry::Current().Add(*this); }

void TrailRenderer::OnDisable() {
    // Existing may give null, and then there is nothing to leave.
    if (RenderRegistry* registry = RenderRegistry::Existing()) registry->Remove(*this);
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    // Points are ordered by age, so the expired ones sit at the front and go in one erase. This
    // runs before the _emitting check, so a trail still fades after emission stops.
    std::size_t expired = 0;
    while (expired < _points.size() && now - _points[expired].Time > _time) ++expired;
    if (expired > 0) _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(expired));

    if (!_emitting) return;
    const Vector3 here = transform().position();
    if (!_points.empty() && (here - _points.back().Position).sqrMagnitude() < _minVertexDistance * _minVertexDistance) {
        return;
    }
    if (_points.size() >= MaxPoints) _points.erase(_points.begin());
    _points.push_back({here, now});
}

float TrailRenderer::WidthAt(float age) const {
    // With _time 0.5 and age 0.25, t is 0.5, so the default widths give 0.05. A zero _time avoids
    // the division and gives the end width.
    const float t = _time > 0.0f ? Mathf::Clamp01(age / _time) : 1.0f;
    return Mathf::Lerp(_startWidth, _endWidth, t);
}

Color TrailRenderer::ColorAt(float age) const {
    const float t = _time > 0.0f ? Mathf::Clamp01(age / _time) : 1.0f;
    return Color::Lerp(_startColor, _endColor, t);
}

} // namespace engine
