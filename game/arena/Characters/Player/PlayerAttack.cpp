#include "game/arena/Characters/Player/PlayerAttack.hpp"

#include "engine/core/Entity.hpp"
#include "game/arena/Weapon/WeaponBase.hpp"

namespace Characters::Player {

void PlayerAttack::OnDisable() {
    if (entity().isDestroyQueued()) return; // the weapon goes with the character
    if (auto* weapon = GetComponentInChildren<::Weapon::WeaponBase>()) weapon->DisableShooting();
}

} // namespace Characters::Player
