#include <memory>

#include "content/levels/LevelArmoury.hpp"
#include "content/levels/LevelFlowScene.hpp"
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
#include "game/levels/Managers/SoundManager.hpp"
#include "game/levels/Settings/GlobalSettings.hpp"
#include "game/levels/Utility/CameraEffects.hpp"
#include "game/levels/Utility/Pooler.hpp"
#include "game/levels/Utility/VFXCounter.hpp"

namespace content::levels {

namespace {

using engine::Color;
using engine::Vector3;

// A stand-in for the runner on the first platform, until the player character comes to this scene.
void BuildRunner(engine::Scene& scene) {
    auto body = engine::Material::Create(Color(0.20f, 0.45f, 0.95f), "RunnerBody");
    auto skin = engine::Material::Create(Color(0.98f, 0.80f, 0.62f), "RunnerSkin");
    engine::Entity& runner = scene.CreateEntity("Runner");
    runner.transform().SetPosition(Vector3(0, 0.85f, -3.5f));
    runner.AddComponent<engine::MeshRenderer>(engine::Mesh::Capsule(0.38f, 1.5f), body);
    engine::Entity& head = scene.CreateEntity("RunnerHead");
    head.transform().SetPosition(Vector3(0, 1.86f, -3.5f));
    head.AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(0.3f), skin);
}

void BuildManagers(engine::Scene& scene) {
    engine::Entity& managers = scene.CreateEntity("Managers");
    managers.AddComponent<engine::AudioSource>();
    managers.AddComponent<LevelGame::Managers::SoundManager>();
    AddBulletPool(managers.AddComponent<LevelGame::Pooler>());
    managers.AddComponent<LevelGame::VFXCounter>();
    auto& settings = managers.AddComponent<LevelGame::Settings::GlobalSettings>();
    using LevelGame::Settings::MonetizationSettingsData;
    settings.SetData(std::make_shared<const LevelGame::Settings::GameSettingsData>(),
                     std::make_shared<const MonetizationSettingsData>(
                         engine::Resources::Load<MonetizationSettingsData>(LevelGame::Settings::MonetizationSettingsPath)),
                     std::make_shared<const LevelGame::Settings::UiSettingsData>());
}

void BuildLevelScene(engine::Scene& scene) {
    engine::RenderSettings::SetSkybox(engine::SkyMaterial::Create("LevelsDay", Color(0.30f, 0.58f, 0.95f),
                                                                  Color(0.85f, 0.92f, 1.0f), Color(0.55f, 0.70f, 0.85f)));
    engine::RenderSettings::SetAmbientLight(Color(0.48f, 0.50f, 0.56f));

    engine::Entity& sun = scene.CreateEntity("Directional Light");
    sun.transform().SetEulerAngles(Vector3(45.0f, -35.0f, 0.0f));
    sun.AddComponent<engine::Light>();

    engine::Entity& camera = scene.CreateEntity("Main Camera");
    camera.transform().SetPosition(Vector3(0.0f, 6.0f, -12.0f));
    camera.transform().LookAt(Vector3(0.0f, 0.5f, 12.0f));
    camera.AddComponent<engine::Camera>().SetFieldOfView(60.0f);
    camera.AddComponent<LevelGame::CameraEffects>();

    BuildLevelFlow(scene);
    BuildRunner(scene);
    BuildManagers(scene);
    if (engine::Entity* character = scene.world().FindWithTag("Player")) AddWeaponController(*character);
    scene.world().Instantiate(UiManagerPath);
}

} // namespace

void RegisterScenes() { engine::SceneManager::RegisterScene(LevelSceneName, BuildLevelScene); }

} // namespace content::levels
