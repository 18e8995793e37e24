#pragma once
#include <vector>

#include "engine/math/Bounds.hpp"
#include "game/levels/Configs/SkyBoxes.hpp"
#include "game/levels/LevelModes.hpp"

namespace engine {
class Entity;
class Transform;
class World;
} // namespace engine

namespace content::levels {

// The world around a level. Levels run along +z from the origin with their platforms' tops near y 0;
// scenery keeps out of the corridor |x| < SceneryCorridor above SceneryFloor, from SceneryStart to
// SceneryEnd, so paths and jumps never meet it.
inline constexpr float SceneryCorridor = 12.0f;
inline constexpr float SceneryFloor    = -8.0f;
inline constexpr float SceneryStart    = -40.0f;
inline constexpr float SceneryEnd      = 260.0f;

// A world's scenery: a root named "<World>Scenery" holding one variant per sky, in the order of the
// SkyBoxes values and named after them (the entities an Environment lists). The first variant is
// active, the others inactive; each builds its contents the first time it is activated.
engine::Entity& BuildScenery(engine::World& world, LevelModes mode, engine::Transform* parent = nullptr);
// One variant built at once: the world's buildings and backdrop coloured for the sky, its sun, its
// decorations.
engine::Entity& BuildSceneryVariant(engine::World& world, LevelModes mode, LevelGame::Configs::SkyBoxes sky,
                                    engine::Transform* parent = nullptr);
// Builds a variant's contents under an existing entity.
void FillSceneryVariant(engine::Entity& variant, LevelModes mode, LevelGame::Configs::SkyBoxes sky);
// The solid blocks of a scenery root or variant, as world boxes (for the follow camera and path checks).
std::vector<engine::Bounds> SceneryObstacles(const engine::Entity& scenery);

} // namespace content::levels
