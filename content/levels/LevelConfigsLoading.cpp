// Loading and checking of the cluster list, and the level templates it registers.
#include <map>
#include <set>
#include <string>

#include "content/levels/ArmouryTemplates.hpp"
#include "content/levels/LevelAssetChecker.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelEnemyPrefabs.hpp"
#include "content/levels/TransitionEffect.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"

namespace content::levels {

namespace {

using detail::Checker;
using detail::LoadAsset;
using LevelGame::Configs::LevelsPerCluster;

// Each description once per load of the cluster list, however many clusters list it.
const LevelDescription& LoadOnce(std::map<std::string, LevelDescription>& loaded, const std::string& path) {
    // Map entries stay where they are as others are added, so a reference handed out earlier holds
    // good for as long as the map does.
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    return loaded.emplace(path, LoadLevelDescription(path)).first->second;
}

// The player picks the next world at a cluster's end, and only there: its fourth level leads to every world.
void CheckClusterPlace(const Checker& check, const LevelDescription& level, const std::string& path, int index,
                       const std::string& cluster) {
    // The index counts from zero, so the fourth level is index 3. A cluster may list more levels
    // than that; the extra ones do not count as its end and must have no portals either.
    const bool end = index == LevelsPerCluster - 1;
    if (end && level.Portals.size() != AllLevelModes.size())
        check.Fail("\"" + path + "\" ends " + cluster + " and needs one portal to each of the " +
                   std::to_string(AllLevelModes.size()) + " worlds, not " + std::to_string(level.Portals.size()));
    if (!end && !level.Portals.empty())
        check.Fail("\"" + path + "\" has portals but is level " + std::to_string(index + 1) + " of " + cluster +
                   "; only a cluster's fourth level has them");
}

// Makes a level's path something the engine can instantiate. No entity is built yet: that waits
// until the prefab's builder is run.
void RegisterLevelPrefab(const std::string& path, const LevelDescription& level) {
    engine::Prefab prefab;
    prefab.Path  = path;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
    // the name. With one, "Levels/LevelConfigs" would give "LevelConfigs".
    prefab.Name  = path.substr(path.find_last_of('/') + 1);
    // The description is captured by value: the map it comes from is gone once LoadLevelConfigs
    // returns, while the builder can run much later.
    prefab.Build = [level](engine::Entity& root) { BuildLevel(root, level); };
    engine::Resources::RegisterPrefab(std::move(prefab));
}

} // namespace

void RegisterLevelTemplates() {
    RegisterLevelEnemies();
    RegisterArmouryTemplates();
    RegisterPortalTransition();
}

// Goes through worlds, clusters and levels in listed order and keeps that order in the result.
// Each level is loaded, checked for its place, registered as a prefab under its path and cut down
// to path, reward and sky.
LevelGame::Configs::LevelConfigs LoadLevelConfigs(const std::string& path) {
    const Checker check(path);
    const auto description = LoadAsset<LevelConfigsDescription>(check, path);

    LevelGame::Configs::LevelConfigs configs;
    std::map<std::string, LevelDescription> loaded;
    std::set<LevelModes> seen;
    for (const ModeDescription& modeEntry : description.LevelsModes) {
        const auto mode = ParseLevelModes(modeEntry.Mode);
        // The lines below dereference the parsed mode, so Fail must not return here.
        if (!mode) check.Fail("\"" + modeEntry.Mode + "\" is no world");
        const std::string modeName = "world " + modeEntry.Mode;
        if (!seen.insert(*mode).second) check.Fail(modeName + " is listed twice");
        if (modeEntry.LevelClusters.empty()) check.Fail(modeName + " has no clusters");

        LevelGame::Configs::LevelMode levelMode{*mode, {}};
        for (std::size_t c = 0; c < modeEntry.LevelClusters.size(); ++c) {
            const auto& levels = modeEntry.LevelClusters[c].LevelConfigs;
            // With fewer levels no index would reach the cluster's end, and the portal check would
            // never ask for its portals.
            if (static_cast<int>(levels.size()) < LevelsPerCluster)
                check.Fail("cluster " + std::to_string(c) + " of " + modeName + " has " + std::to_string(levels.size()) +
                           " levels; a cluster needs at least " + std::to_string(LevelsPerCluster));
            LevelGame::Configs::LevelClusters cluster;
            for (std::size_t l = 0; l < levels.size(); ++l) {
                const std::string&      levelPath = levels[l];
                const LevelDescription& level     = LoadOnce(loaded, levelPath);
                CheckClusterPlace(check, level, levelPath, static_cast<int>(l), "cluster " + std::to_string(c) + " of " + modeName);
                // Runs for each listing: a level used in two clusters is registered twice under
                // one path, with the same description.
                RegisterLevelPrefab(levelPath, level);
                cluster.LevelConfigs.push_back(
                    {levelPath, level.LevelReward, *LevelGame::Configs::ParseSkyBoxes(level.SkyBox)});
            }
            levelMode.LevelClusters.push_back(std::move(cluster));
        }
        configs.LevelsModes.push_back(std::move(levelMode));
    }
    // The player may be in any world, and portals lead to any.
    for (LevelModes mode : AllLevelModes)
        if (!seen.count(mode)) check.Fail("world " + std::string(LevelModesName(mode)) + " is not listed");
    return configs;
}

} // namespace content::levels
