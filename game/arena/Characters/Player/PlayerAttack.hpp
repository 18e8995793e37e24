#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Weapon { class WeaponBase; }

namespace Characters::Player {

// The character's attack switch: switching it off stops the held weapon's shooting.
class PlayerAttack : public engine::Component {
    // Kept for the template; the switch looks the weapon up among the children, as the weapon of a
    // run is created long after the template.
    engine::Ref<::Weapon::WeaponBase> _weapon;

protected:
    void OnDisable() override;

public:
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }
};

} // namespace Characters::Player
