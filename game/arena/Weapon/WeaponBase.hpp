#pragma once
#include "engine/core/Component.hpp"

namespace Weapon {

// Base of the weapon kinds carried by the player.
class WeaponBase : public engine::Component {
public:
    ~WeaponBase() override = 0;
};

inline WeaponBase::~WeaponBase() = default;

} // namespace Weapon
