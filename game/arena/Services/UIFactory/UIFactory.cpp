#include "game/arena/Services/UIFactory/UIFactory.hpp"

#include <stdexcept>

#include "engine/core/World.hpp"
#include "game/arena/Services/BehavioursProvider/IBehaviourProvider.hpp"
#include "game/arena/Services/StaticData/IStaticDataService.hpp"
#include "game/arena/UI/Elements/GameStartButton.hpp"
#include "game/arena/UI/UIContainer.hpp"
#include "game/arena/UI/Window/FailWindow.hpp"
#include "game/arena/UI/Window/WindowBase.hpp"

namespace Services::UIFactory {

UIFactory::UIFactory(BehavioursProvider::IBehaviourProvider* behaviourProvider,
                     StaticData::IStaticDataService* staticDataService,
                     Infrastructure::States::IGameStateMachine* gameStateMachine,
                     WeaponStatsSwitcher::IWeaponStatsSwitcherService* weaponStatsSwitcherService,
                     Weapon::IWeaponDamageEnhancerService* weaponDamageEnhancerService,
                     WeaponUnlocker::IWeaponUnlockerService* weaponUnlockerService,
                     GameReward::IGameRewardService* gameRewardService, Money::IMoneyService* moneyService,
                     Experience::IExperienceService* experienceService,
                     Abilities::InFlightService::IInFlightService* inFlightService,
                     Abilities::ReboundService::IReboundService* reboundService,
                     PersistentProgress::IPersistentProgressService* progressService,
                     Abilities::ShootingSpeedAbility::IShootingSpeedAbilityService* shootingSpeedAbilityService,
                     Abilities::ShootingRangeAbility::IShootingRangeAbilityService* shootingRangeAbilityService,
                     Abilities::PlayerMovementSpeedAbility::IMovementSpeedAbilityService* movementSpeedAbilityService)
    : _behaviourProvider(behaviourProvider), _staticDataService(staticDataService), _gameStateMachine(gameStateMachine),
      _weaponStatsSwitcherService(weaponStatsSwitcherService), _weaponDamageEnhancerService(weaponDamageEnhancerService),
      _weaponUnlockerService(weaponUnlockerService), _gameRewardService(gameRewardService), _moneyService(moneyService),
      _progressService(progressService), _shootingSpeedAbilityService(shootingSpeedAbilityService),
      _shootingRangeAbilityService(shootingRangeAbilityService), _movementSpeedAbilityService(movementSpeedAbilityService),
      _experienceService(experienceService), _inFlightService(inFlightService), _reboundService(reboundService) {}

void UIFactory::CreateUIContainer() {
    // At the top level of the current scene, so that the next load destroys it.
    engine::Entity& root      = engine::World::Current().Instantiate(UIContainerPath);
    auto*           container = root.GetComponent<UI::UIContainer>();
    if (!container) throw std::logic_error(std::string("The template \"") + UIContainerPath + "\" has no UIContainer");
    _uiContainer.Reset(&root);
    _behaviourProvider->SetUIContainer(container);
}

template <class TWindow>
TWindow& UIFactory::CreateWindow(Windows::WindowId windowId) {
    const ::StaticData::Window::WindowConfig config = _staticDataService->ForWindow(windowId);
    engine::Entity*                          parent = _uiContainer.Get();
    if (!parent) throw std::logic_error("A window was asked for before the UI root was created");
    engine::Entity& window    = engine::World::Current().Instantiate(config.Template, &parent->transform());
    auto*           component = window.GetComponent<TWindow>();
    if (!component)
        throw std::logic_error("The template \"" + config.Template + "\" of the " + Windows::ToString(windowId) +
                               " window has no component of that window");
    return *component;
}

void UIFactory::ConstructStartButton(engine::Entity& window) {
    if (auto* startButton = window.GetComponentInChildren<UI::Elements::GameStartButton>(true))
        startButton->Construct(_gameStateMachine);
}

// The settings widget comes with the lobby widgets.
UI::Window::FirstStartLobby* UIFactory::CreateFirstStartLobbyWindow() {
    auto& window = CreateWindow<UI::Window::FirstStartLobby>(Windows::WindowId::FirstStartLobby);
    ConstructStartButton(window.entity());
    return &window;
}

// The money counter, settings, damage upgrade, weapon cards and card switching come with the lobby widgets.
UI::Window::LobbyWindow* UIFactory::CreateLobbyWindow() {
    auto& window = CreateWindow<UI::Window::LobbyWindow>(Windows::WindowId::Lobby);
    ConstructStartButton(window.entity());
    return &window;
}

// The money counter and the weapon-unlocking bar come with the lobby widgets.
UI::Window::FailWindow* UIFactory::CreateFailWindow() {
    auto& window = CreateWindow<UI::Window::FailWindow>(Windows::WindowId::Fail);
    window.Construct(_gameStateMachine, _gameRewardService);
    return &window;
}

// The health and experience bars come with the player and its experience.
UI::Window::GameWindow* UIFactory::CreateGameWindow() {
    return &CreateWindow<UI::Window::GameWindow>(Windows::WindowId::Game);
}

// The pop-up comes with the abilities' choice.
UI::Window::WindowBase* UIFactory::CreateChooseAbilityPopup() { return nullptr; }

} // namespace Services::UIFactory
