#include "content/arena/EnemyLayers.hpp"

#include "content/arena/CombatLayers.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Physics.hpp"

namespace content::arena {

namespace {
void Name(int layer, const char* name) {
    if (engine::Layers::LayerToName(layer).empty()) engine::Layers::SetName(layer, name);
}
} // namespace

void ApplyEnemyLayers() {
    ApplyCombatLayers();
    Name(EnemyLayer, "Enemy");
    Name(EnemyBodyLayer, "EnemyBody");
    Name(EnemyTriggerLayer, "EnemyTrigger");
    Name(CorpseLayer, "Corpse");
    using engine::Physics;
    // The capsule walks, the ragdoll inside it follows the pose: they must not push each other.
    Physics::IgnoreLayerCollision(EnemyLayer, EnemyBodyLayer, true);
    // Bullets hit the ragdoll's parts, not the capsule around them.
    Physics::IgnoreLayerCollision(BulletLayer, EnemyLayer, true);
    // The living keep apart by their capsules, so a ragdoll shoved by a hit passes by its neighbours' bodies
    // instead of testing itself against each of them every step (they touched in one test in fifty).
    Physics::IgnoreLayerCollision(EnemyBodyLayer, EnemyBodyLayer, true);
    // Dead bodies and loose limbs do not trip the player.
    Physics::IgnoreLayerCollision(PlayerLayer, EnemyBodyLayer, true);
    // An enemy never strikes itself or another enemy, and only the player picks pieces up.
    for (int other : {EnemyLayer, EnemyBodyLayer, EnemyTriggerLayer, BulletLayer, CorpseLayer})
        Physics::IgnoreLayerCollision(EnemyTriggerLayer, other, true);
    // The dead meet the floor, the walls, bullets and one another, as before, but neither the living
    // (whose crowd they would push about at a cost) nor the player, who walks over them.
    for (int other : {EnemyLayer, EnemyBodyLayer, PlayerLayer})
        Physics::IgnoreLayerCollision(CorpseLayer, other, true);
}

} // namespace content::arena
