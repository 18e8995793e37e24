#pragma once
#include <vector>

#include "engine/storage/Json.hpp"
#include "game/arena/Services/GroupSpawner/GroupConfig.hpp"

namespace StaticData::Group {

// The enemy groups in spawning order.
struct GroupStaticData {
    std::vector<Services::GroupSpawner::GroupConfig> Groups;
};
ENGINE_JSON_RECORD(GroupStaticData, Groups)

// Where groups are placed around the player.
struct GroupSpawnerConfig {
    float MaxRadius  = 0.0f; // world units
    float MinRadius  = 0.0f;
    float AngleLimit = 0.0f; // degrees, centred on the player's forward direction
};
ENGINE_JSON_RECORD(GroupSpawnerConfig, MaxRadius, MinRadius, AngleLimit)

struct GroupSpawnerStaticData {
    GroupSpawnerConfig SpawnerConfig;
};
ENGINE_JSON_RECORD(GroupSpawnerStaticData, SpawnerConfig)

} // namespace StaticData::Group
