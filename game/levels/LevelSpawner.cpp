/*
 * Turns a world, its stored cluster progress and a level index into a level config or a spawned
 * level. The lookups share a dictionary that is built from the configs on first need, and a world,
 * cluster or level that is not there throws. GetLevelConfig may also wrap the stored progress, so
 * it has to run before Spawn, which reads that progress as it stands.
 */
#include "game/levels/LevelSpawner.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "game/levels/Data/GameValues.hpp"

namespace LevelGame {

using Data::GameValues;

void LevelSpawner::SetLevelConfigs(Configs::LevelConfigs levelConfigs) {
    _levelConfigs = std::move(levelConfigs);
    // Makes the next lookup rebuild the dictionary. References handed out by ClustersOf and
    // LevelOf point into it and end here.
    levelDataDict.clear();
}

void LevelSpawner::FillDictionary() {
    if (!levelDataDict.empty()) return;
    for (const Configs::LevelMode& entry : _levelConfigs.LevelsModes)
        if (!levelDataDict.emplace(entry.Mode, entry.LevelClusters).second)
            throw std::invalid_argument("The level configs list the world " + std::string(LevelModesName(entry.Mode)) +
                                        " twice");
}

const std::vector<Configs::LevelClusters>& LevelSpawner::ClustersOf(LevelModes mode) {
    FillDictionary();
    auto it = levelDataDict.find(mode);
    if (it == levelDataDict.end())
        throw std::out_of_range("The level configs have no clusters for the world " + std::string(LevelModesName(mode)));
    return it->second;
}

const Configs::LevelConfig& LevelSpawner::LevelOf(LevelModes mode, int cluster, int level) {
    const auto& clusters = ClustersOf(mode);
    if (cluster < 0 || cluster >= static_cast<int>(clusters.size()))
        throw std::out_of_range("The world " + std::string(LevelModesName(mode)) + " has no cluster " + std::to_string(cluster));
    const auto& levels = clusters[cluster].LevelConfigs;
    if (level < 0 || level >= static_cast<int>(levels.size()))
        throw std::out_of_range("Cluster " + std::to_string(cluster) + " of the world " + std::string(LevelModesName(mode)) +
                                " has no level " + std::to_string(level));
    return levels[level];
}

Configs::LevelConfig LevelSpawner::GetLevelConfig(LevelModes mode, int level) {
    int cluster = GameValues::GetModeProgress(mode);
    // With three clusters, a progress of 3 counts one more loop, goes back to 0 and plays cluster
    // 0.
    if (cluster >= static_cast<int>(ClustersOf(mode).size())) {
        GameValues::IncreaseLoopMode(mode);
        GameValues::ResetModeProgress(mode);
        cluster = 0;
    }
    return LevelOf(mode, cluster, level);
}

engine::Entity& LevelSpawner::Spawn(LevelModes mode, int level) {
    const engine::Prefab& prefab = engine::Resources::GetPrefab(LevelOf(mode, GameValues::GetModeProgress(mode), level).LevelTemplate);
    return entity().world().Instantiate(prefab, prefab.LocalPosition, prefab.LocalRotation);
}

// Unlike ClustersOf, answers 0 for a world the configs do not list.
int LevelSpawner::GetModeClustersCount(LevelModes mode) {
    FillDictionary();
    auto it = levelDataDict.find(mode);
    return it == levelDataDict.end() ? 0 : static_cast<int>(it->second.size());
}

bool LevelSpawner::IsLastLevelInCluster() {
    const int counter = GameValues::GetCurrentLevel();
    // Matters only for clusters of a single level, where (0 + 1) % 1 would already count as the
    // last.
    if (counter == 0) return false;
    const auto& clusters = ClustersOf(GameValues::GetCurrentMode());
    // Counted by the first cluster's length, whichever cluster is played.
    const int levels = clusters.empty() ? 0 : static_cast<int>(clusters.front().LevelConfigs.size());
    if (levels == 0) return false;
    // The counter starts at 0, so with four levels to a cluster the last ones are 3, 7, 11 and so
    // on.
    return (counter + 1) % levels == 0;
}

} // namespace LevelGame
