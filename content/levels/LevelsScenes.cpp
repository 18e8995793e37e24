#include <memory>

#include "content/levels/LevelFlowScene.hpp"
#include "content/levels/LevelPlayer.hpp"
#include "content/levels/RunnerPlaceholders.hpp"
#include "content/levels/LevelsContent.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSettings.hpp"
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
    controller.skyBoxMaterials = PlaceholderSkies();
    for (LevelModes mode : AllLevelModes) {
        engine::Entity& scenery = BuildPlaceholderScenery(scene.world(), mode);
        scenery.transform().SetParent(&root.transform());
        scenery.SetActive(mode == LevelModes::Default);
        controller.environmentTemplates.push_back(scenery);
    }
    return controller;
}

void BuildManagers(engine::Scene& scene) {
    engine::Entity& managers = scene.CreateEntity("Managers");
    managers.AddComponent<engine::AudioSource>();
    managers.AddComponent<LevelGame::Managers::SoundManager>();
    managers.AddComponent<LevelGame::Pooler>();
    managers.AddComponent<LevelGame::VFXCounter>();
    auto& settings = managers.AddComponent<LevelGame::Settings::GlobalSettings>();
    settings.SetData(std::make_shared<const LevelGame::Settings::GameSettingsData>(),
                     std::make_shared<const LevelGame::Settings::MonetizationSettingsData>(),
                     std::make_shared<const LevelGame::Settings::UiSettingsData>());
}

void BuildLevelScene(engine::Scene& scene) {
    engine::RenderSettings::SetSkybox(engine::SkyMaterial::Create("LevelsDay", Color(0.30f, 0.58f, 0.95f),
                                                                  Color(0.85f, 0.92f, 1.0f), Color(0.55f, 0.70f, 0.85f)));
    engine::RenderSettings::SetAmbientLight(Color(0.48f, 0.50f, 0.56f));

    engine::Entity& sun = scene.CreateEntity("Directional Light");
    sun.transform().SetEulerAngles(Vector3(45.0f, -35.0f, 0.0f));
    sun.AddComponent<engine::Light>();

    LevelGame::Player::Player& player = BuildLevelPlayer(scene);
    engine::Entity& camera = scene.CreateEntity("Main Camera");
    camera.transform().SetParent(&player.transform());
    camera.transform().SetLocalPosition(Vector3(0.0f, 4.0f, -7.0f));
    camera.transform().SetLocalEulerAngles(Vector3(18.0f, 0.0f, 0.0f));
    camera.AddComponent<engine::Camera>().SetFieldOfView(60.0f);
    camera.AddComponent<LevelGame::CameraEffects>();

    auto& manager                 = BuildLevelFlow(scene);
    manager.Player                = player;
    manager.environmentController = BuildEnvironment(scene);
    BuildManagers(scene);
    scene.world().Instantiate(UiManagerPath);
}

} // namespace

void RegisterScenes() { engine::SceneManager::RegisterScene(LevelSceneName, BuildLevelScene); }

} // namespace content::levels
