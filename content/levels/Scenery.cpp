/*
 * Creates a world's scenery either at once or in stages. FillSceneryVariant does the real work,
 * adding the sun and then handing the sky's mood to the builder for the chosen world;
 * BuildSceneryVariant runs it straight away on a new entity. BuildScenery instead makes a root
 * with empty variants and gives each a component that knows its mode and sky.
 */
#include "content/levels/Scenery.hpp"

#include <string>

#include "content/levels/SceneryVariant.hpp"
#include "content/levels/SceneryWorlds.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"

namespace content::levels {

using LevelGame::Configs::SkyBoxes;

void FillSceneryVariant(engine::Entity& variant, LevelModes mode, SkyBoxes sky) {
    const SkyLook&    look = SkyLookOf(sky);
    // Each variant gets its own set of paints.
    kit::Paints       paints;
    const SceneryMood mood{sky, look, paints, look.Dusk, look.LitWindows};
    AddSun(variant, sky);
    switch (mode) {
        case LevelModes::Default: BuildDefaultScenery(variant, mood); break;
        case LevelModes::Future: BuildFutureScenery(variant, mood); break;
        case LevelModes::Past: BuildPastScenery(variant, mood); break;
        case LevelModes::Fantasy: BuildFantasyScenery(variant, mood); break;
    }
}

engine::Entity& BuildSceneryVariant(engine::World& world, LevelModes mode, SkyBoxes sky, engine::Transform* parent) {
    engine::Entity& variant = world.CreateEntity(std::string(LevelGame::Configs::SkyBoxesName(sky)), parent);
    FillSceneryVariant(variant, mode, sky);
    return variant;
}

engine::Entity& BuildScenery(engine::World& world, LevelModes mode, engine::Transform* parent) {
    engine::Entity& root = world.CreateEntity(std::string(LevelModesName(mode)) + "Scenery", parent);
    for (SkyBoxes sky : LevelGame::Configs::AllSkyBoxes) {
        engine::Entity& variant = world.CreateEntity(std::string(LevelGame::Configs::SkyBoxesName(sky)), &root.transform());
        // The flag is set before the component is added, so the later variants are already
        // inactive when they receive it and stay empty for now.
        variant.SetActive(sky == LevelGame::Configs::AllSkyBoxes.front());
        variant.AddComponent<SceneryVariant>().Setup(mode, sky);
    }
    return root;
}

// A variant that has not been filled yet has no blocks to contribute, so ask again after another
// sky has been activated.
std::vector<engine::Bounds> SceneryObstacles(const engine::Entity& scenery) { return kit::SolidBounds(scenery); }

} // namespace content::levels
