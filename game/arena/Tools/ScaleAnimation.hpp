#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"

namespace Tools {

// A pulse from the entity's own scale to a target scale and back, on real time so it also plays while
// the game is paused. Without looping one Scale() gives one pulse; the component then rests at its
// default scale, still running but changing nothing.
class ScaleAnimation : public engine::Component {
    engine::Vector3 _targetScale = engine::Vector3(1.2f, 1.2f, 1.2f);
    float           _speed = 1.0f;
    bool            _startOnEnable = false;
    bool            _isLoop = false;
    engine::Vector3 _defaultScale = engine::Vector3::one;
    engine::Vector3 _currentScale = engine::Vector3::one;
    bool            _isRunning = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

public:
    void SetTargetScale(const engine::Vector3& scale) { _targetScale = scale; }
    void SetSpeed(float scaleUnitsPerSecond) { _speed = scaleUnitsPerSecond; }
    void SetStartOnEnable(bool start) { _startOnEnable = start; }
    void SetLoop(bool loop) { _isLoop = loop; }

    void Scale();
    bool IsRunning() const { return _isRunning; }
};

} // namespace Tools
