// The four worlds' scenery builders, for Scenery.cpp.
#pragma once
#include "content/levels/SceneryKit.hpp"
#include "content/levels/SkyLooks.hpp"

namespace content::levels {

// What a variant's builder knows of its sky.
struct SceneryMood {
    LevelGame::Configs::SkyBoxes Sky;
    const SkyLook&               Look;
    kit::Paints&                 Paints;
    float                        Dusk; // 0 day .. 1 night
    bool                         Lit;  // windows and lamps on

    kit::Color Surface(kit::Color color) const { return kit::Dusky(color, Dusk); }
};

void BuildDefaultScenery(engine::Entity& variant, const SceneryMood& mood);
void BuildFutureScenery(engine::Entity& variant, const SceneryMood& mood);
void BuildPastScenery(engine::Entity& variant, const SceneryMood& mood);
void BuildFantasyScenery(engine::Entity& variant, const SceneryMood& mood);

} // namespace content::levels
