#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Weapon::Shooting { class WeaponShooting; }

namespace Weapon {

// Base of the four weapon kinds; the kinds differ only in their templates and stats.
class WeaponBase : public engine::Component {
    engine::Ref<Shooting::WeaponShooting> _shooting;

public:
    ~WeaponBase() override = 0;

    void SetShooting(Shooting::WeaponShooting* shooting);
    Shooting::WeaponShooting* GetShooting() const { return _shooting.Get(); }

    void EnableShooting();
    // Stops the firing sequence at its next step.
    void DisableShooting();
    // Destroys the weapon's whole entity (at the end of the frame).
    void DestroyWeapon();
};

inline WeaponBase::~WeaponBase() = default;

} // namespace Weapon
