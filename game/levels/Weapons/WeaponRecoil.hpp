// The kick of a shot: the weapon's model jumps back and tips up, then eases back to rest in the hand.
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace LevelGame::Weapons {

class WeaponRecoil : public engine::Component {
public:
    engine::Ref<engine::Entity> model;
    float                       kickDistance = 0.06f; // back along the barrel
    float                       kickAngle    = 8.0f;  // degrees, muzzle up
    float                       returnTime   = 0.14f;

private:
    engine::Vector3     _restPosition;
    engine::Quaternion  _restRotation;
    engine::TweenHandle _back;
    engine::TweenHandle _turn;

protected:
    void Awake() override;

public:
    void Kick();
};

} // namespace LevelGame::Weapons
