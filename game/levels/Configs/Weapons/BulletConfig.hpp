#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.hpp"
#include "engine/render/Material.hpp"

namespace LevelGame::Configs::Weapons {

// One colour scheme a pooled bullet may draw when it is created.
struct BulletConfig {
    std::string                       Tag; // appended to the bullet entity's name
    engine::Color                     Color = engine::Color::white; // both ends of the trail
    std::shared_ptr<engine::Material> BulletMaterial;
    std::string                       HitVFX;      // prefab path: a hit on an enemy
    std::string                       WallsHitVFX; // prefab path: a hit on anything else
};

} // namespace LevelGame::Configs::Weapons
