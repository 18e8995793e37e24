/*
 * Loads the configuration assets, checks their values and keeps them for lookup. Load handles
 * groups and spawner first, then each weapon asset, then the window list; a key that occurs twice
 * throws, as does a lookup of a weapon or window that is not there. The check functions name the
 * asset and the member, so a bad value is reported at load and not in the middle of a run.
 */
#include "game/arena/Services/StaticData/StaticDataService.hpp"

#include <stdexcept>

#include "engine/core/Resources.hpp"
#include "game/arena/StaticData/AssetCheck.hpp"

namespace Services::StaticData {

using ::StaticData::Weapon::WeaponStaticData;
using ::StaticData::Weapon::WeaponTypeId;
using ::StaticData::Window::WindowConfig;
using ::StaticData::Window::WindowStaticData;

namespace {

using ::StaticData::AssetCheck;

void CheckGroups(const ::StaticData::Group::GroupStaticData& data) {
    const AssetCheck check(StaticDataService::GroupsStaticDataPath);
    if (data.Groups.empty()) check.Fail("Groups", "is empty: a run would have nothing to spawn");
    for (std::size_t i = 0; i < data.Groups.size(); ++i) {
        const auto&       group  = data.Groups[i];
        // The third group gives "Groups[2].", so the message points to the exact entry.
        const std::string member = "Groups[" + std::to_string(i) + "].";
        check.NotEmpty(member + "Template", group.Template);
        // Health is base x (1 + coefficient): at -1 or below the enemies would be born dead.
        check.Finite(member + "HealthCoefficient", group.HealthCoefficient);
        // Negated so that NaN fails as well. At -0.5 a base of 100 becomes 50, which is allowed.
        if (!(group.HealthCoefficient > -1.0f)) check.Fail(member + "HealthCoefficient", "must be above -1");
        // 0 is a group that never calls the next one: a scene may want that for its last group.
        check.NotNegative(member + "TriggersCount", group.TriggersCount);
    }
}

void CheckSpawner(const ::StaticData::Group::GroupSpawnerStaticData& data) {
    const AssetCheck check(StaticDataService::GroupsSpawnerStaticDataPath);
    const auto&      config = data.SpawnerConfig;
    check.NotNegative("SpawnerConfig.MinRadius", config.MinRadius);
    check.Positive("SpawnerConfig.MaxRadius", config.MaxRadius);
    // Each radius can be valid alone and still be wrong together: a minimum of 8 and a maximum of
    // 5 pass the checks above but not this one.
    check.AtMost("SpawnerConfig.MinRadius", config.MinRadius, config.MaxRadius);
    check.NotNegative("SpawnerConfig.AngleLimit", config.AngleLimit);
    check.AtMost("SpawnerConfig.AngleLimit", config.AngleLimit, 360.0);
}

void CheckWeapon(const std::string& path, const WeaponStaticData& weapon) {
    const AssetCheck check(path);
    check.Positive("Stats.FireRate", weapon.Stats.FireRate);
    check.Positive("Stats.Damage", weapon.Stats.Damage);
    check.Positive("Stats.Range", weapon.Stats.Range);
    check.NotNegative("NeededCountOfLoses", weapon.NeededCountOfLoses);
    check.NotEmpty("Template", weapon.Template);
    check.NotEmpty("UIContainer", weapon.UIContainer);
    check.NotEmpty("UnlockingProgressBarTemplate", weapon.UnlockingProgressBarTemplate);
}

void CheckWindows(const WindowStaticData& data) {
    const AssetCheck check(StaticDataService::WindowStaticDataPath);
    // An empty list passes; a missing window shows up only when ForWindow is asked for it.
    for (std::size_t i = 0; i < data.Configs.size(); ++i)
        check.NotEmpty("Configs[" + std::to_string(i) + "].Template", data.Configs[i].Template);
}

} // namespace

void StaticDataService::Load() {
    _groupStaticData         = engine::Resources::Load<::StaticData::Group::GroupStaticData>(GroupsStaticDataPath);
    _groupsSpawnerStaticData = engine::Resources::Load<::StaticData::Group::GroupSpawnerStaticData>(GroupsSpawnerStaticDataPath);
    CheckGroups(_groupStaticData);
    CheckSpawner(_groupsSpawnerStaticData);

    // Without this a second Load would find its keys taken and throw.
    _weaponsStaticData.clear();
    for (const std::string& path : engine::Resources::ListAssets(WeaponStaticDataPath)) {
        WeaponStaticData weapon = engine::Resources::Load<WeaponStaticData>(path);
        // Copied out because weapon is moved from in the next step, and the error message still
        // needs the key.
        const WeaponTypeId key  = weapon.WeaponTypeId;
        auto [entry, added]     = _weaponsStaticData.emplace(key, std::move(weapon));
        if (!added)
            throw std::invalid_argument("Weapon with " + ::StaticData::Weapon::ToString(key) + " key occurs twice in " +
                                        WeaponStaticDataPath + " (again in \"" + path + "\")");
        // Checks the stored element, since weapon has been moved from.
        CheckWeapon(path, entry->second);
    }

    _windowConfigs.clear();
    WindowStaticData windows = engine::Resources::Load<WindowStaticData>(WindowStaticDataPath);
    // Runs before the loop, which moves the configs out of the list.
    CheckWindows(windows);
    for (WindowConfig& config : windows.Configs) {
        const Windows::WindowId key = config.WindowId;
        if (!_windowConfigs.emplace(key, std::move(config)).second)
            throw std::invalid_argument("Window with " + Windows::ToString(key) + " key occurs twice in " +
                                        WindowStaticDataPath);
    }
}

// The reference points into the map and is valid until the next Load clears it.
const WeaponStaticData& StaticDataService::ForWeapon(WeaponTypeId typeId) const {
    auto it = _weaponsStaticData.find(typeId);
    if (it == _weaponsStaticData.end())
        throw std::out_of_range("Weapon with " + ::StaticData::Weapon::ToString(typeId) + " key not found");
    return it->second;
}

// Hands out a copy, which stays usable after a later Load.
WindowConfig StaticDataService::ForWindow(Windows::WindowId windowId) const {
    auto it = _windowConfigs.find(windowId);
    if (it == _windowConfigs.end()) throw std::out_of_range("Window with " + Windows::ToString(windowId) + " key not found");
    return it->second;
}

} // namespace Services::StaticData
