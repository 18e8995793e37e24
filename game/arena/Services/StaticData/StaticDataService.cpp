#include "game/arena/Services/StaticData/StaticDataService.hpp"

#include <stdexcept>

#include "engine/core/Resources.hpp"

namespace Services::StaticData {

using ::StaticData::Weapon::WeaponStaticData;
using ::StaticData::Weapon::WeaponTypeId;
using ::StaticData::Window::WindowConfig;
using ::StaticData::Window::WindowStaticData;

void StaticDataService::Load() {
    _groupStaticData         = engine::Resources::Load<::StaticData::Group::GroupStaticData>(GroupsStaticDataPath);
    _groupsSpawnerStaticData = engine::Resources::Load<::StaticData::Group::GroupSpawnerStaticData>(GroupsSpawnerStaticDataPath);

    _weaponsStaticData.clear();
    for (const std::string& path : engine::Resources::ListAssets(WeaponStaticDataPath)) {
        WeaponStaticData weapon = engine::Resources::Load<WeaponStaticData>(path);
        const WeaponTypeId key  = weapon.WeaponTypeId;
        if (!_weaponsStaticData.emplace(key, std::move(weapon)).second)
            throw std::invalid_argument("Weapon with " + ::StaticData::Weapon::ToString(key) + " key occurs twice in " +
                                        WeaponStaticDataPath + " (again in \"" + path + "\")");
    }

    _windowConfigs.clear();
    for (WindowConfig& config : engine::Resources::Load<WindowStaticData>(WindowStaticDataPath).Configs) {
        const Windows::WindowId key = config.WindowId;
        if (!_windowConfigs.emplace(key, std::move(config)).second)
            throw std::invalid_argument("Window with " + Windows::ToString(key) + " key occurs twice in " +
                                        WindowStaticDataPath);
    }
}

const WeaponStaticData& StaticDataService::ForWeapon(WeaponTypeId typeId) const {
    auto it = _weaponsStaticData.find(typeId);
    if (it == _weaponsStaticData.end())
        throw std::out_of_range("Weapon with " + ::StaticData::Weapon::ToString(typeId) + " key not found");
    return it->second;
}

WindowConfig StaticDataService::ForWindow(Windows::WindowId windowId) const {
    auto it = _windowConfigs.find(windowId);
    if (it == _windowConfigs.end()) throw std::out_of_range("Window with " + Windows::ToString(windowId) + " key not found");
    return it->second;
}

} // namespace Services::StaticData
