/*
 * Holds references to a group of spawn points, set as a whole and read without copying.
 */
#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/levels/SpawnSystem/SpawnPoint.hpp"

namespace LevelGame::SpawnSystem {

// A set of spawn points placed together.
class SpawnPoints : public engine::Component {
    std::vector<engine::Ref<SpawnPoint>> spawnPointsArr;

public:
    const std::vector<engine::Ref<SpawnPoint>>& SpawnPointsArr() const { return spawnPointsArr; }
    // Replaces the list instead of adding to it; a reference obtained earlier from SpawnPointsArr
    // shows the new points.
    void SetSpawnPointsArr(std::vector<engine::Ref<SpawnPoint>> points) { spawnPointsArr = std::move(points); }
};

} // namespace LevelGame::SpawnSystem
