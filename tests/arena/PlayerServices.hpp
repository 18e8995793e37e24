/*
 * Bundles the real services and the fakes that a player and its weapons need, so that a test
 * fixture can inherit them ready-wired. Members are joined by address in their initialisers, which
 * makes the declaration order part of the wiring. The weapon factory is the exception: it stays
 * empty until LoadWeapons has loaded the records and builds it.
 */
#pragma once
#include <memory>

#include "PlayerSideSupport.hpp"
#include "game/arena/Services/Abilities/InFlightService/InFlightService.hpp"
#include "game/arena/Services/Abilities/PlayerMovementSpeedAbility/MovementSpeedAbilityService.hpp"
#include "game/arena/Services/Abilities/ReboundService/ReboundService.hpp"
#include "game/arena/Services/Abilities/ShootingRangeAbility/ShootingRangeAbilityService.hpp"
#include "game/arena/Services/Abilities/ShootingSpeedAbility/ShootingSpeedAbilityService.hpp"
#include "game/arena/Services/BehavioursProvider/BehavioursProvider.hpp"
#include "game/arena/Services/BulletFactory/BulletFactory.hpp"
#include "game/arena/Services/GameFactory/GameFactory.hpp"
#include "game/arena/Services/StaticData/StaticDataService.hpp"
#include "game/arena/Services/Weapon/WeaponDamageEnhancerService.hpp"
#include "game/arena/Services/Weapon/WeaponFactory.hpp"

namespace player_side {

// The services the player and its weapons are made with, in their build order; the nearest-target
// finder, the input and the state machine are fakes.
struct PlayerServices {
    // The fakes come first because the factories below take their addresses, and tests drive or
    // read them directly.
    RecordingStateMachine                                                        machine;
    FakeFinder                                                                   finder;
    FakeInput                                                                    input;
    Services::BehavioursProvider::BehavioursProvider                             provider;
    Services::Abilities::PlayerMovementSpeedAbility::MovementSpeedAbilityService movementAbility;
    Services::Abilities::ShootingSpeedAbility::ShootingSpeedAbilityService       speedAbility;
    Services::Abilities::ShootingRangeAbility::ShootingRangeAbilityService       rangeAbility;
    Services::Abilities::ReboundService::ReboundService                          rebound;
    Services::Abilities::InFlightService::InFlightService                        inFlight;
    Services::StaticData::StaticDataService                                      staticData;
    // Declared ahead of the money and damage services, which both receive its address. Moving it
    // below them would hand them an object that is not yet built.
    Services::SaveLoad::SaveLoadSubject                                          subject;
    Services::Money::MoneyService                                                money{&subject};
    // Takes three earlier members, so it has to follow the static data, the money and the subject.
    Services::Weapon::WeaponDamageEnhancerService                                damage{&staticData, &money, &subject};
    Services::BulletFactory::BulletFactory                                       bullets{&rebound, &inFlight};
    // Gets the addresses of its siblings, so the struct has to stay where it was built.
    Services::GameFactory::GameFactory gameFactory{&provider, &finder, &machine, &input, &movementAbility};
    // Null until LoadWeapons runs, so a fixture calls that first. Being last, it is destroyed
    // before the services it points to.
    std::unique_ptr<Services::Weapon::WeaponFactory> weaponFactory;

    // Loads the weapon records and makes the weapon factory, whose weapons fire through `firing`.
    void LoadWeapons(Services::BulletFactory::IBulletFactory& firing) {
        staticData.Load();
        // The factory gets plain pointers, so the bullet factory passed in has to outlive it. A
        // second call would replace the factory.
        weaponFactory = std::make_unique<Services::Weapon::WeaponFactory>(&staticData, &finder, &provider, &firing, &damage,
                                                                         &speedAbility, &rangeAbility);
    }
};

} // namespace player_side
