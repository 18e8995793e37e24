#pragma once
#include "game/levels/Configs/SkyBoxes.hpp"
#include "game/levels/LevelModes.hpp"

namespace engine {
class Entity;
class Transform;
class World;
} // namespace engine

namespace content::levels {

enum class DecorationKind { Billboard, BlinkingLight, Graffiti, Spinner };

// A decoration piece of a world and the part its behaviour drives:
//   Billboard      Part: the picture face, shown when the billboard is created
//   BlinkingLight  Part: the lamp, hidden and shown in turn
//   Graffiti       Part: the painting (the point a runner faces on an empty platform)
//   Spinner        Part: the turning part; it turns about the world's forward axis through its own position
// Pieces face -z (towards a runner coming along +z); their base is at the root.
struct Decoration {
    engine::Entity* Root = nullptr;
    engine::Entity* Part = nullptr;
};

Decoration BuildDecoration(engine::World& world, LevelModes mode, DecorationKind kind, engine::Transform* parent = nullptr,
                           LevelGame::Configs::SkyBoxes sky = LevelGame::Configs::SkyBoxes::Day);

} // namespace content::levels
