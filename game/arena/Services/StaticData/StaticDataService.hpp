#pragma once
#include <map>

#include "game/arena/Services/StaticData/IStaticDataService.hpp"

namespace Services::StaticData {

// Loads the configuration assets once, at the very start of registration, and indexes them.
// Lookups of a missing key throw std::out_of_range naming the key.
class StaticDataService final : public IStaticDataService {
public:
    static constexpr const char* GroupsStaticDataPath        = "StaticData/Groups/Groups_01";
    static constexpr const char* GroupsSpawnerStaticDataPath = "StaticData/Groups/SpawnerData";
    static constexpr const char* WeaponStaticDataPath        = "StaticData/Weapons";
    static constexpr const char* WindowStaticDataPath        = "StaticData/UI/WindowStaticData";

private:
    ::StaticData::Group::GroupStaticData                                           _groupStaticData;
    ::StaticData::Group::GroupSpawnerStaticData                                    _groupsSpawnerStaticData;
    std::map<::StaticData::Weapon::WeaponTypeId, ::StaticData::Weapon::WeaponStaticData> _weaponsStaticData;
    std::map<Windows::WindowId, ::StaticData::Window::WindowConfig>                _windowConfigs;

public:
    // Throws when an asset is missing or unreadable, when a weapon kind or window id occurs twice, and
    // when a value makes no game (no groups, no trigger enemy, a weapon without damage, ...): the
    // message names the asset and the member.
    void Load() override;

    const ::StaticData::Group::GroupStaticData&        ForGroup() const override { return _groupStaticData; }
    const ::StaticData::Weapon::WeaponStaticData&      ForWeapon(::StaticData::Weapon::WeaponTypeId typeId) const override;
    ::StaticData::Window::WindowConfig                 ForWindow(Windows::WindowId windowId) const override;
    const ::StaticData::Group::GroupSpawnerStaticData& ForGroupsSpawner() const override { return _groupsSpawnerStaticData; }
};

} // namespace Services::StaticData
