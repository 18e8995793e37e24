/*
 * Names the two layers where they have no name yet and stops bullets colliding with each other and
 * the player; repeating it sets the same values again.
 */
#include "content/arena/CombatLayers.hpp"

#include "engine/physics/Layers.hpp"
#include "engine/physics/Physics.hpp"

namespace content::arena {

void ApplyCombatLayers() {
    if (engine::Layers::LayerToName(PlayerLayer).empty()) engine::Layers::SetName(PlayerLayer, "Player");
    if (engine::Layers::LayerToName(BulletLayer).empty()) engine::Layers::SetName(BulletLayer, "Bullet");
    engine::Physics::IgnoreLayerCollision(BulletLayer, BulletLayer, true);
    engine::Physics::IgnoreLayerCollision(BulletLayer, PlayerLayer, true);
}

} // namespace content::arena
