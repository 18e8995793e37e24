#pragma once
#include <string>

#include "engine/storage/Json.hpp"

namespace Services::GroupSpawner {

// One entry of the run's group list.
struct GroupConfig {
    std::string Template;                 // prefab path of the group
    float       HealthCoefficient = 0.0f; // each enemy's health becomes base x (1 + coefficient)
    int         TriggersCount     = 0;    // enemies whose death spawns the next group
};
ENGINE_JSON_RECORD(GroupConfig, Template, HealthCoefficient, TriggersCount)

} // namespace Services::GroupSpawner
