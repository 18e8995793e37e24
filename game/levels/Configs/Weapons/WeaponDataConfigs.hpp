#pragma once
#include <string>
#include <vector>

#include "game/levels/Configs/Weapons/WeaponDataConfig.hpp"

namespace LevelGame::Configs::Weapons {

// The weapon catalogue, in shop and unlock order. Loaded from a JSON asset, which is checked then.
class WeaponDataConfigs {
public:
    std::vector<WeaponDataConfig> WeaponConfigs;

    // The first entry of this kind; none when the catalogue has no such weapon.
    const WeaponDataConfig* GetWeaponDataConfig(WeaponType type) const;
    // For a stored kind, which may be stale or corrupt: its entry, else the first entry, with a warning.
    // None only for an empty catalogue.
    const WeaponDataConfig* GetWeaponDataConfigOrFirst(WeaponType type) const;

    // Throws std::invalid_argument naming the asset and the member for a catalogue the game cannot use.
    static WeaponDataConfigs Load(const std::string& assetPath);
};

} // namespace LevelGame::Configs::Weapons
