#pragma once
#include <string>

#include "game/levels/LevelModes.hpp"

namespace engine {
class Entity;
class Transform;
class World;
} // namespace engine

namespace content::levels {

// The gate a runner shoots to travel to a world, in that world's colours and materials: the city's
// chrome ring, the future's neon hexagon, the past's stone arch of fire, the fantasy's crystal wreath.
// It stands on its root, faces -z, and its opening is a disc of about 1.5 m radius centred PortalCenter
// above the root. Spinner turns about the world's back axis through its own position.
struct PortalModel {
    engine::Entity* Root    = nullptr;
    engine::Entity* Spinner = nullptr;
};

inline constexpr float PortalCenter = 2.0f;
inline constexpr float PortalRadius = 1.5f;

PortalModel BuildPortalModel(engine::World& world, LevelModes mode, engine::Transform* parent = nullptr);
// "Prefabs/Levels/Portals/<World>": the model as a prefab, registered for every world.
std::string PortalModelPath(LevelModes mode);

} // namespace content::levels
