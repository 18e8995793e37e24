/*
 * Registers the level templates, loads and checks the level list, and hands the list to a spawner
 * on the same entity as the game manager. The list is moved into the spawner, so it cannot be used
 * here afterwards. The manager leaves with its weapon data set.
 */
#include "content/levels/LevelFlowScene.hpp"

#include "content/levels/LevelBuilder.hpp"
#include "content/levels/WeaponCatalogue.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Scene.hpp"
#include "game/levels/LevelSpawner.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "game/levels/Utility/SocialSdkInitialize.hpp"

namespace content::levels {

LevelGame::Managers::GameManager& BuildLevelFlow(engine::Scene& scene) {
    RegisterLevelTemplates();
    LevelGame::Configs::LevelConfigs levels = LoadLevelConfigs();

    scene.CreateEntity("SocialSdk").AddComponent<LevelGame::Utility::SocialSdkInitialize>();

    engine::Entity& managers = scene.CreateEntity("GameManager");
    managers.AddComponent<LevelGame::LevelSpawner>().SetLevelConfigs(std::move(levels));
    auto& manager             = managers.AddComponent<LevelGame::Managers::GameManager>();
    manager.WeaponDataConfigs = WeaponCatalogue();
    return manager;
}

} // namespace content::levels
