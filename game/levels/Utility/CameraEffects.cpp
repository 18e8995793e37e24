#include "game/levels/Utility/CameraEffects.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/TransformTweens.hpp"

namespace LevelGame {

void CameraEffects::Awake() {
    if (Instance) {
        engine::Log::Error("Camera Shaker already instance!");
        entity().world().Destroy(*this);
        return;
    }
    Instance       = this;
    _tr            = &transform();
    _localPosition = _tr->localPosition();
}

void CameraEffects::ShakeCamera() {
    // A shake that is still running would pull the camera back to where it caught it: start afresh.
    _shake.Kill();
    _tr->SetLocalPosition(_localPosition);
    _shake = engine::DOShakePosition(*_tr, shakeDuration, shakeStrange, 10, 90.0f, false, true);
}

} // namespace LevelGame
