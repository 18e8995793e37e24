#pragma once
#include "engine/math/Vector3.hpp"
#include "game/levels/Configs/SkyBoxes.hpp"
#include "game/levels/LevelModes.hpp"

namespace engine {
class Entity;
class Transform;
class World;
} // namespace engine

namespace content::levels {

// A platform block in a world's style. Its walking surface is the top face, at the root's height and
// centred on it; `size` is the width (x), the depth below the top (y) and the length (z). The slab
// carries a box collider; trims above the top stand outside the middle 60 % of the width, so paths run clear.
engine::Entity& BuildPlatformBlock(engine::World& world, LevelModes mode, engine::Vector3 size, engine::Transform* parent = nullptr,
                                   LevelGame::Configs::SkyBoxes sky = LevelGame::Configs::SkyBoxes::Day);

} // namespace content::levels
