/*
 * Update moves the hand towards a stored target; on arrival it stops itself and starts
 * SwitchPoint, which waits, picks the next target and lets Update go on. The movement flag passes
 * control between the two.
 */
#include "game/arena/Tools/MovementOnPointWithDelay.hpp"

#include <stdexcept>

#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "game/arena/Tools/ScaleAnimation.hpp"

namespace Tools {

void MovementOnPointWithDelay::SetScaleAnimation(ScaleAnimation* animation) { _scaleAnimation = animation; }

void MovementOnPointWithDelay::Awake() {
    if (_points.size() < 2 || !_handTransform)
        throw std::invalid_argument("MovementOnPointWithDelay on \"" + entity().name() +
                                    "\" needs a hand and at least two points");
    for (const engine::Transform* point : _points)
        if (!point) throw std::invalid_argument("MovementOnPointWithDelay on \"" + entity().name() + "\" has an empty point");
    // The hand starts on point 0, which is also the first target, so the first moving Update
    // counts as an arrival and the pause comes before any travel. The index names the point to
    // head for next.
    _currentPositionIndex = 1;
    _value                = 1;
    _currentPosition      = _points[0]->position();
    _handTransform->SetPosition(_currentPosition);
}

void MovementOnPointWithDelay::Update() {
    if (!_isMovement) return;
    const float step = _speed * engine::Time::unscaledDeltaTime();
    _handTransform->SetPosition(engine::Vector3::MoveTowards(_handTransform->position(), _currentPosition, step));
    if (engine::Vector3::Distance(_handTransform->position(), _currentPosition) >= MinDistance) return;
    // Cleared before the routine starts, so later frames do not launch a second one during the
    // pause.
    _isMovement = false;
    StartRoutine(SwitchPoint());
    if (ScaleAnimation* pulse = _scaleAnimation.Get()) pulse->Scale();
}

engine::Routine MovementOnPointWithDelay::SwitchPoint() {
    co_await engine::WaitForSecondsRealtime{_switchingPointDelay};
    const int count = static_cast<int>(_points.size());
    // The direction turns at the ends before the index steps. With three points the index runs 1,
    // 2, 1, 0, 1 and the targets follow it.
    if (_currentPositionIndex + 1 == count)
        _value = -1;
    else if (_currentPositionIndex == 0)
        _value = 1;
    _currentPosition = _points[static_cast<std::size_t>(_currentPositionIndex)]->position();
    _currentPositionIndex += _value;
    _isMovement = true;
}

} // namespace Tools
