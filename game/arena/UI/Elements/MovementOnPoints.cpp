/*
 * Moves a hand towards one target point at a time and picks the next once it is close enough.
 * SetParts() has to come before Awake(), which takes the first point as target without moving the
 * hand. The target's position is read when it is chosen, so a point that moves meanwhile is
 * noticed only on the next round.
 */
#include "game/arena/UI/Elements/MovementOnPoints.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"

namespace UI::Elements {

namespace {

// A UI element's place is its pivot on the screen; its Transform position means nothing to the UI.
engine::Vector3 PositionOf(const engine::Entity& entity) {
    if (const auto* rect = entity.GetComponent<engine::RectTransform>()) return rect->position();
    return entity.transform().position();
}

void SetPositionOf(engine::Entity& entity, const engine::Vector3& position) {
    if (auto* rect = entity.GetComponent<engine::RectTransform>()) rect->SetPosition(position);
    else entity.transform().SetPosition(position);
}

} // namespace

void MovementOnPoints::SetParts(std::vector<engine::Transform*> points, engine::Transform& handTransform, float speed) {
    _points.clear();
    // Entities are kept rather than transforms, because the position may come from either of two
    // components.
    for (engine::Transform* point : points) _points.emplace_back(&point->entity());
    _handTransform.Reset(&handTransform.entity());
    _speed = speed;
}

void MovementOnPoints::Awake() {
    _currentPositionIndex = 0;
    if (!_points.empty()) _currentPosition = PointPosition(0);
}

void MovementOnPoints::Update() {
    engine::Entity* hand = _handTransform.Get();
    if (!hand || _points.empty()) return;
    // The step never passes the target: at 600 units per second a 0.02 s frame moves the hand at
    // most 12 units.
    const engine::Vector3 moved = engine::Vector3::MoveTowards(PositionOf(*hand), _currentPosition,
                                                               _speed * engine::Time::unscaledDeltaTime());
    SetPositionOf(*hand, moved);
    if (engine::Vector3::Distance(moved, _currentPosition) >= MinDistance) return;
    // With three points, index 2 is followed by (2 + 1) % 3 = 0.
    _currentPositionIndex = (_currentPositionIndex + 1) % static_cast<int>(_points.size());
    _currentPosition      = PointPosition(_currentPositionIndex);
}

engine::Vector3 MovementOnPoints::PointPosition(int index) const {
    const engine::Entity* point = _points[static_cast<std::size_t>(index)].Get();
    // A point that is gone yields the target just reached, so the next Update() goes on to the
    // following point.
    return point ? PositionOf(*point) : _currentPosition;
}

} // namespace UI::Elements
