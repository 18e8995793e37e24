#pragma once

namespace content::arena {

// Physics layers of the player's side. Bullets pass through the player and each other.
constexpr int PlayerLayer = 8;
constexpr int BulletLayer = 9;

// Names the layers and sets the matrix in the current world; safe to call again.
void ApplyCombatLayers();

} // namespace content::arena
