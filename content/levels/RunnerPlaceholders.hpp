// Simple stand-ins for the runner's look (body, scenery, skies, portal models) until the finished
// character and worlds take their place. Everything the flow needs is here; the look is deliberately plain.
#pragma once
#include <memory>
#include <vector>

#include "game/levels/Configs/SkyBoxes.hpp"
#include "game/levels/LevelModes.hpp"

namespace engine {
class Entity;
class World;
struct SkyMaterial;
} // namespace engine

namespace content::levels {

inline constexpr const char* PortalTransitionPath = "Prefabs/Levels/PortalTransition";
inline constexpr float       PortalWidth          = 3.0f;
inline constexpr float       PortalHeight         = 4.0f;
inline constexpr float       PortalHideDistance   = 4.5f; // deeper than the gate is tall: hidden in the platform

void RegisterPortalTransition();
// The portal's visible gate under `model`, in the colour of the world it leads to.
void BuildPortalLook(engine::Entity& model, LevelModes mode);
// The runner's body under `root`, feet at the root.
void BuildPlaceholderRunner(engine::Entity& root);
// A world's scenery root with its Environment and one variant per sky, in the order of the sky values.
engine::Entity& BuildPlaceholderScenery(engine::World& world, LevelModes mode);
std::vector<std::shared_ptr<engine::SkyMaterial>> PlaceholderSkies();

} // namespace content::levels
