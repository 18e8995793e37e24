#pragma once

namespace content::arena {

// Physics layers of the enemy side: the walking capsule, the ragdoll (and torn-off limbs), and the
// trigger volumes that only the player should reach (attack volumes, experience pieces).
constexpr int EnemyLayer        = 10;
constexpr int EnemyBodyLayer    = 11;
constexpr int EnemyTriggerLayer = 12;

// Names the layers and sets the matrix in the current world; safe to call again.
void ApplyEnemyLayers();

} // namespace content::arena
