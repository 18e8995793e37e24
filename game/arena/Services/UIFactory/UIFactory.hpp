/*
 * Declares the factory that joins window configs, the scene's UI root and the game's services. The
 * services come in once through the constructor and are held as plain pointers; the root is made
 * later and anew for each scene, so CreateUIContainer has to precede the window calls. The window
 * creators share private helpers for instantiation, the start button and the player's health. The
 * services appear only as forward declarations, which keeps their headers out of the files that
 * include this one.
 */
#pragma once
#include <string>

#include "engine/core/Ref.hpp"
#include "game/arena/Services/UIFactory/IUIFactory.hpp"
#include "game/arena/Services/Windows/WindowId.hpp"

namespace engine {
class Entity;
}
namespace Infrastructure::States {
class IGameStateMachine;
}
namespace Characters {
class IHealth;
}
namespace Services {
namespace BehavioursProvider { class IBehaviourProvider; }
namespace StaticData { class IStaticDataService; }
namespace WeaponStatsSwitcher { class IWeaponStatsSwitcherService; }
namespace Weapon { class IWeaponDamageEnhancerService; }
namespace WeaponUnlocker { class IWeaponUnlockerService; }
namespace GameReward { class IGameRewardService; }
namespace Money { class IMoneyService; }
namespace Experience { class IExperienceService; }
namespace PersistentProgress { class IPersistentProgressService; }
namespace Abilities::InFlightService { class IInFlightService; }
namespace Abilities::ReboundService { class IReboundService; }
namespace Abilities::ShootingSpeedAbility { class IShootingSpeedAbilityService; }
namespace Abilities::ShootingRangeAbility { class IShootingRangeAbilityService; }
namespace Abilities::PlayerMovementSpeedAbility { class IMovementSpeedAbilityService; }
} // namespace Services

namespace Services::UIFactory {

// Every window is made from the template of its window config under the current UI root; each widget
// is the first matching component in the new window.
class UIFactory final : public IUIFactory {
public:
    // Also quoted in the errors CreateUIContainer throws, so a broken template is named by its
    // path.
    static constexpr const char* UIContainerPath = "Prefabs/UI/UIContainer";

private:
    // Borrowed pointers: the factory never deletes the services, so they must outlive it.
    BehavioursProvider::IBehaviourProvider*                             _behaviourProvider;
    StaticData::IStaticDataService*                                     _staticDataService;
    Infrastructure::States::IGameStateMachine*                          _gameStateMachine;
    // Receives the lobby's cards and is also handed to the previous and next buttons, so both
    // sides work on this one instance.
    WeaponStatsSwitcher::IWeaponStatsSwitcherService*                   _weaponStatsSwitcherService;
    Weapon::IWeaponDamageEnhancerService*                               _weaponDamageEnhancerService;
    WeaponUnlocker::IWeaponUnlockerService*                             _weaponUnlockerService;
    GameReward::IGameRewardService*                                     _gameRewardService;
    Money::IMoneyService*                                               _moneyService;
    // Serves the settings widgets and holds the flag for the pop-up's first showing.
    PersistentProgress::IPersistentProgressService*                     _progressService;
    Abilities::ShootingSpeedAbility::IShootingSpeedAbilityService*       _shootingSpeedAbilityService;
    Abilities::ShootingRangeAbility::IShootingRangeAbilityService*       _shootingRangeAbilityService;
    Abilities::PlayerMovementSpeedAbility::IMovementSpeedAbilityService* _movementSpeedAbilityService;
    Experience::IExperienceService*                                     _experienceService;
    Abilities::InFlightService::IInFlightService*                       _inFlightService;
    Abilities::ReboundService::IReboundService*                         _reboundService;
    // A Ref instead of a raw pointer, because a scene load destroys the root while the factory
    // lives on; it then reads null and CreateWindow throws instead of using a dead parent.
    engine::Ref<engine::Entity>                                         _uiContainer;

public:
    // The parameter order differs from the field order: experience, in-flight and rebound come
    // before progress here but are the last services among the fields.
    UIFactory(BehavioursProvider::IBehaviourProvider* behaviourProvider, StaticData::IStaticDataService* staticDataService,
              Infrastructure::States::IGameStateMachine* gameStateMachine,
              WeaponStatsSwitcher::IWeaponStatsSwitcherService* weaponStatsSwitcherService,
              Weapon::IWeaponDamageEnhancerService* weaponDamageEnhancerService,
              WeaponUnlocker::IWeaponUnlockerService* weaponUnlockerService, GameReward::IGameRewardService* gameRewardService,
              Money::IMoneyService* moneyService, Experience::IExperienceService* experienceService,
              Abilities::InFlightService::IInFlightService* inFlightService,
              Abilities::ReboundService::IReboundService* reboundService,
              PersistentProgress::IPersistentProgressService* progressService,
              Abilities::ShootingSpeedAbility::IShootingSpeedAbilityService* shootingSpeedAbilityService,
              Abilities::ShootingRangeAbility::IShootingRangeAbilityService* shootingRangeAbilityService,
              Abilities::PlayerMovementSpeedAbility::IMovementSpeedAbilityService* movementSpeedAbilityService);

    // Call once per scene, before any window; a later call makes a new root and puts later windows
    // under it.
    void                         CreateUIContainer() override;
    UI::Window::LobbyWindow*     CreateLobbyWindow() override;
    UI::Window::FailWindow*      CreateFailWindow() override;
    UI::Window::GameWindow*      CreateGameWindow() override;
    UI::Window::FirstStartLobby* CreateFirstStartLobbyWindow() override;
    UI::Window::WindowBase*      CreateChooseAbilityPopup() override;

private:
    // Returns a reference because failure throws, so the creators need no null check.
    template <class TWindow> TWindow& CreateWindow(Windows::WindowId windowId);
    void                              ConstructStartButton(engine::Entity& window);
    void                              CreateWeaponCards(UI::Window::LobbyWindow& window);
    Characters::IHealth*              PlayerHealth() const;
};

} // namespace Services::UIFactory
