#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routines/Routine.hpp"

namespace engine { class Transform; }

namespace Tools {

class ScaleAnimation;

// Moves a hand back and forth along its points (0, 1, ..., n-1, n-2, ..., 0, 1, ...), pausing and
// pulsing on each arrival. Real time throughout: it points at buttons while the game is paused.
class MovementOnPointWithDelay : public engine::Component {
public:
    static constexpr float MinDistance = 0.01f;

private:
    std::vector<engine::Transform*> _points; // at least two, within the same template
    engine::Transform*              _handTransform = nullptr;
    float                           _speed = 1.0f;
    float                           _switchingPointDelay = 0.5f;
    engine::Ref<ScaleAnimation>     _scaleAnimation;
    engine::Vector3                 _currentPosition;
    bool                            _isMovement = false;
    int                             _currentPositionIndex = 1;
    int                             _value = 1;

protected:
    void Awake() override;
    void Update() override;

public:
    // Editor-set
    void SetPoints(std::vector<engine::Transform*> points) { _points = std::move(points); }
    void SetHandTransform(engine::Transform* hand) { _handTransform = hand; }
    void SetSpeed(float unitsPerSecond) { _speed = unitsPerSecond; }
    void SetSwitchingPointDelay(float seconds) { _switchingPointDelay = seconds; }
    void SetScaleAnimation(ScaleAnimation* animation);

    void StartAnimation() { _isMovement = true; }
    bool IsMoving() const { return _isMovement; }

private:
    engine::Routine SwitchPoint();
};

} // namespace Tools
