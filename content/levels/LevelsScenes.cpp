/*
 * Registers a builder for the level scene that puts the scene together in code. The player comes
 * first, because the camera, its follower and the game manager are all given a reference to it.
 * The level flow then returns the manager, which is handed the environment controller, and the
 * shared services, the weapon controller and the UI prefab follow. The order of these steps
 * matters when adding to the scene.
 */
#include <memory>

#include "content/levels/LevelArmoury.hpp"
#include "content/levels/LevelFlowScene.hpp"
#include "content/levels/LevelPlayer.hpp"
#include "content/levels/CharacterPrefab.hpp"
#include "content/levels/LevelCamera.hpp"
#include "content/levels/Scenery.hpp"
#include "content/levels/SkyLooks.hpp"
#include "content/levels/LevelsContent.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/levels/AnalyticService.hpp"
#include "game/levels/DebugSwitcher.hpp"
#include "game/levels/Environment/Environment.hpp"
#include "game/levels/Environment/EnvironmentController.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "game/levels/Managers/SoundManager.hpp"
#include "game/levels/Player/Player.hpp"
#include "game/levels/Settings/GlobalSettings.hpp"
#include "game/levels/Utility/CameraEffects.hpp"
#include "game/levels/Utility/Pooler.hpp"
#include "game/levels/Utility/VFXCounter.hpp"

namespace content::levels {

namespace {

using engine::Color;
using engine::Vector3;

// The sky of each level and the scenery of each world, all in the scene; the controller shows one of each.
LevelGame::Environment::EnvironmentController& BuildEnvironment(engine::Scene& scene) {
    engine::Entity& root       = scene.CreateEntity("Environment");
    auto&           controller = root.AddComponent<LevelGame::Environment::EnvironmentController>();
    controller.skyBoxMaterials = CreateSkyBoxMaterials();
    // Builds one scenery per mode and adds them in the order of AllLevelModes, so a template's
    // index matches the mode's place in that list.
    for (LevelModes mode : AllLevelModes) {
        engine::Entity& scenery     = BuildScenery(scene.world(), mode, &root.transform());
        auto&           environment = scenery.AddComponent<LevelGame::Environment::Environment>();
        // The direct children of the scenery root become the environments to choose from, so
        // anything BuildScenery puts directly under that root counts as one.
        for (int i = 0; i < scenery.transform().childCount(); ++i)
            environment.environments.push_back(scenery.transform().GetChild(i).entity());
        // Each scenery starts hidden; otherwise all the worlds would stand in the scene at once.
        scenery.SetActive(false);
        controller.environmentTemplates.push_back(scenery);
    }
    return controller;
}

void BuildManagers(engine::Scene& scene) {
    engine::Entity& managers = scene.CreateEntity("Managers");
    managers.AddComponent<engine::AudioSource>();
    managers.AddComponent<LevelGame::Managers::SoundManager>();
    AddBulletPool(managers.AddComponent<LevelGame::Pooler>());
    managers.AddComponent<LevelGame::VFXCounter>();
    auto& settings = managers.AddComponent<LevelGame::Settings::GlobalSettings>();
    using LevelGame::Settings::MonetizationSettingsData;
    // Game and UI settings keep the defaults of their types, while monetization is copied from the
    // loaded resource. The shared pointers are to const, so holders can read the data but not
    // change it.
    settings.SetData(std::make_shared<const LevelGame::Settings::GameSettingsData>(),
                     std::make_shared<const MonetizationSettingsData>(
                         engine::Resources::Load<MonetizationSettingsData>(LevelGame::Settings::MonetizationSettingsPath)),
                     std::make_shared<const LevelGame::Settings::UiSettingsData>());
}

void BuildLevelScene(engine::Scene& scene) {
    // Sky, sun and ambient light come with each level's sky and its world's scenery.
    LevelGame::Player::Player& player = BuildLevelPlayer(scene);
    engine::Entity& camera = BuildRunnerCamera(scene.world(), player.entity());
    camera.AddComponent<LevelGame::CameraEffects>();
    camera.AddComponent<LevelCamera>().SetTarget(player.entity());

    // Before the level flow, so that the first level's start report finds it listening.
    engine::Entity& analytics = scene.CreateEntity("Analytics");
    analytics.AddComponent<LevelGame::DebugSwitcher>();
    analytics.AddComponent<LevelGame::AnalyticService>();
    auto& manager                 = BuildLevelFlow(scene);
    // The manager exists before these references are set, so nothing inside BuildLevelFlow can
    // count on them.
    manager.Player                = player;
    manager.environmentController = BuildEnvironment(scene);
    BuildManagers(scene);
    // Looks the character up by tag and skips the weapon controller if there is none. By now
    // BuildManagers has created the bullet pool.
    if (engine::Entity* character = scene.world().FindWithTag("Player")) AddWeaponController(*character);
    scene.world().Instantiate(UiManagerPath);
}

} // namespace

void RegisterScenes() { engine::SceneManager::RegisterScene(LevelSceneName, BuildLevelScene); }

} // namespace content::levels
