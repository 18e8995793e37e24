/*
 * Offers typed lookups into configuration that Load brings in, so Load has to run before them.
 * Weapons are looked up by kind and windows by id, while groups and spawner have one record each.
 */
#pragma once
#include "game/arena/Services/IService.hpp"
#include "game/arena/StaticData/Group/GroupStaticData.hpp"
#include "game/arena/StaticData/Weapon/WeaponStaticData.hpp"
#include "game/arena/StaticData/Window/WindowConfig.hpp"

namespace Services::StaticData {

// The read-only configuration: groups, spawner, weapons by kind, windows by id.
class IStaticDataService : public IService {
public:
    virtual void                                           Load()                                          = 0;
    virtual const ::StaticData::Group::GroupStaticData&    ForGroup() const                                = 0;
    virtual const ::StaticData::Weapon::WeaponStaticData&  ForWeapon(::StaticData::Weapon::WeaponTypeId) const = 0;
    // Returned by value, unlike the other lookups, so the caller has its own copy.
    virtual ::StaticData::Window::WindowConfig             ForWindow(Windows::WindowId) const              = 0;
    virtual const ::StaticData::Group::GroupSpawnerStaticData& ForGroupsSpawner() const                    = 0;
};

} // namespace Services::StaticData
