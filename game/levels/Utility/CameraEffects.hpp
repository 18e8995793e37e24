#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace LevelGame {

// Shakes the camera it sits on around the place it had when created.
class CameraEffects : public engine::Component {
public:
    static inline engine::Ref<CameraEffects> Instance;

    float shakeStrange  = 0.3f;
    float shakeDuration = 0.5f;

private:
    engine::Vector3     _localPosition;
    engine::Transform*  _tr = nullptr;
    engine::TweenHandle _shake;

protected:
    void Awake() override;

public:
    void ShakeCamera();
    const engine::Vector3& RestPosition() const { return _localPosition; }
};

} // namespace LevelGame
