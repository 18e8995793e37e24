// Chooses the level to play from the stored counter, world and cluster progress, and creates it.
// Sits on the game manager's entity.
#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/levels/Configs/LevelConfigs.hpp"
#include "game/levels/LevelModes.hpp"

namespace engine {
class Entity;
}

namespace LevelGame {

class LevelSpawner : public engine::Component {
public:
    std::map<LevelModes, std::vector<Configs::LevelClusters>> levelDataDict; // filled on first use

private:
    Configs::LevelConfigs _levelConfigs;

public:
    void SetLevelConfigs(Configs::LevelConfigs levelConfigs);

    // The level at `level` (0 to 3) of the mode's current cluster. When the mode's clusters have all been
    // played, its loop counter rises and its first cluster comes again.
    Configs::LevelConfig GetLevelConfig(LevelModes mode, int level);
    // A copy of that level's template, at the template's own place, with no parent.
    engine::Entity&      Spawn(LevelModes mode, int level);
    int                  GetModeClustersCount(LevelModes mode);
    bool                 IsLastLevelInCluster();

private:
    void                                       FillDictionary();
    const std::vector<Configs::LevelClusters>& ClustersOf(LevelModes mode);
    const Configs::LevelConfig&                LevelOf(LevelModes mode, int cluster, int level);
};

} // namespace LevelGame
