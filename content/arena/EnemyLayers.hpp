#pragma once

namespace content::arena {

// Physics layers of the enemy side: the walking capsule, the living ragdoll, the trigger volumes that
// only the player should reach (attack volumes, experience pieces), and the dead: bodies and torn-off
// limbs, which lie among the living without touching them.
constexpr int EnemyLayer        = 10;
constexpr int EnemyBodyLayer    = 11;
constexpr int EnemyTriggerLayer = 12;
constexpr int CorpseLayer       = 13;

// Names the layers and sets the matrix in the current world; safe to call again.
void ApplyEnemyLayers();

} // namespace content::arena
