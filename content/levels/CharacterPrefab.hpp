#pragma once

namespace engine {
class Entity;
class World;
} // namespace engine

namespace content::levels {

// The level game's runner: a humanoid of primitives on the engine's rig, posed by the runner animator
// (engine/anim/RunnerAnimator) through a RunnerPoseDriver on the root.
inline constexpr const char* LevelPlayerPath = "Prefabs/Levels/Player";
// The point in the right hand where a weapon is held: its forward runs along the forearm, out of the fist.
inline constexpr const char* WeaponHandName = "WeaponHand";
// Height of the character standing, feet at the root, cap included.
inline constexpr float CharacterHeight = 1.95f;

// Builds the body, rig, animator and pose driver under `root` (the prefab's builder).
void BuildCharacter(engine::Entity& root);

// A camera that follows `target` from behind and above, tuned for the runner; keeps out of `scenery`'s
// solid blocks when given.
engine::Entity& BuildRunnerCamera(engine::World& world, engine::Entity& target, const engine::Entity* scenery = nullptr);

} // namespace content::levels
