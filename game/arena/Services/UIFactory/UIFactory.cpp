/*
 * Turns window configs into live, wired UI. CreateUIContainer must run first in each scene: it
 * builds the root under which CreateWindow places the windows, and CreateWindow throws without it.
 * The window creators then follow one path: instantiate the window, look up the widgets in it, and
 * hand them the service pointers stored by the constructor. Optional widgets are skipped when
 * absent, while a missing root or window component throws std::logic_error. The game window and
 * the ability pop-up also read the player's health, so the player has to be known to the behaviour
 * provider before them.
 */
#include "game/arena/Services/UIFactory/UIFactory.hpp"

#include <stdexcept>
#include <vector>

#include "engine/core/World.hpp"
#include "game/arena/Characters/IHealth.hpp"
#include "game/arena/Services/BehavioursProvider/IBehaviourProvider.hpp"
#include "game/arena/Services/PersistentProgress/IPersistentProgressService.hpp"
#include "game/arena/Services/RequiredService.hpp"
#include "game/arena/Services/StaticData/IStaticDataService.hpp"
#include "game/arena/Services/WeaponStatsSwitcher/IWeaponStatsSwitcherService.hpp"
#include "game/arena/Services/WeaponUnlocker/IWeaponUnlockerService.hpp"
#include "game/arena/UI/Elements/DamageUpgradeContainer.hpp"
#include "game/arena/UI/Elements/ElementButtons.hpp"
#include "game/arena/UI/Elements/ExperienceProgressBar.hpp"
#include "game/arena/UI/Elements/GameStartButton.hpp"
#include "game/arena/UI/Elements/HealthProgressBar.hpp"
#include "game/arena/UI/Elements/MoneyCounter.hpp"
#include "game/arena/UI/Elements/SettingsContainer.hpp"
#include "game/arena/UI/Elements/TakingDamageIndicator.hpp"
#include "game/arena/UI/Elements/WeaponStatsUI.hpp"
#include "game/arena/UI/Elements/WeaponUnlockingProgress.hpp"
#include "game/arena/UI/Elements/WeaponUnlockingProgressBar.hpp"
#include "game/arena/UI/UIContainer.hpp"
#include "game/arena/UI/Window/ChooseAbilityPopup.hpp"
#include "game/arena/UI/Window/FailWindow.hpp"
#include "game/arena/UI/Window/WindowBase.hpp"

namespace Services::UIFactory {

namespace {

// The first matching widget in a window; the templates carry what each window needs.
template <class TWidget>
TWidget* Find(engine::Entity& window) {
    // Null when the window holds no such widget; callers test the result, so a template may leave
    // a widget out.
    return window.GetComponentInChildren<TWidget>(true);
}

} // namespace

// Only stores the pointers; none is dereferenced until the UI root or a window is created. The
// initialisers follow the order of the fields, not of the parameters, because members are
// initialised in declaration order.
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
    // Both checks come before the root is stored or published, so a template that fails them does
    // not become the current root.
    if (!container) throw std::logic_error(std::string("The template \"") + UIContainerPath + "\" has no UIContainer");
    UI::Elements::TakingDamageIndicator* indicator = container->TakingDamageIndicator();
    if (!indicator)
        throw std::logic_error(std::string("The template \"") + UIContainerPath + "\" names no TakingDamageIndicator");
    indicator->BuildShowIndicatorAnimation();
    // Set before the provider is told, so anything that runs inside SetUIContainer can already
    // create windows.
    _uiContainer.Reset(&root);
    _behaviourProvider->SetUIContainer(container);
}

// Shared path of the window creators: config by id, instance under the root, then the TWindow
// component on the instance's own entity. TWindow and windowId must name the same window, or the
// component check throws. The definition is visible only in this .cpp, which is enough because the
// method is private.
template <class TWindow>
TWindow& UIFactory::CreateWindow(Windows::WindowId windowId) {
    const ::StaticData::Window::WindowConfig config = _staticDataService->ForWindow(windowId);
    // Reads null before CreateUIContainer has run and again once a scene load has destroyed the
    // root.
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

UI::Window::FirstStartLobby* UIFactory::CreateFirstStartLobbyWindow() {
    auto& window = CreateWindow<UI::Window::FirstStartLobby>(Windows::WindowId::FirstStartLobby);
    ConstructStartButton(window.entity());
    if (auto* settings = Find<UI::Elements::SettingsContainer>(window.entity())) settings->Construct(_progressService);
    return &window;
}

UI::Window::LobbyWindow* UIFactory::CreateLobbyWindow() {
    auto&           window = CreateWindow<UI::Window::LobbyWindow>(Windows::WindowId::Lobby);
    engine::Entity& root   = window.entity();
    ConstructStartButton(root);
    if (auto* money = Find<UI::Elements::MoneyCounter>(root)) money->Construct(_moneyService);
    if (auto* settings = Find<UI::Elements::SettingsContainer>(root)) settings->Construct(_progressService);
    if (auto* upgrade = Find<UI::Elements::DamageUpgradeContainer>(root)) upgrade->Construct(_weaponDamageEnhancerService);
    // The cards go to the switcher before the two buttons receive it, so a button's Construct
    // already finds it initialised.
    CreateWeaponCards(window);
    if (auto* previous = Find<UI::Elements::PreviousElementButton>(root)) previous->Construct(_weaponStatsSwitcherService);
    if (auto* next = Find<UI::Elements::NextElementButton>(root)) next->Construct(_weaponStatsSwitcherService);
    return &window;
}

// One card per unlocked weapon, in the unlocked list's order, handed to the switcher as one array.
void UIFactory::CreateWeaponCards(UI::Window::LobbyWindow& window) {
    const auto& unlocked = _weaponUnlockerService->AlreadyUnlockedWeapons();
    // Sized up front and filled by index, so cards[i] belongs to unlocked[i]: with three unlocked
    // weapons, cards[2] is the third weapon's card. With none unlocked, the switcher gets an empty
    // array.
    std::vector<UI::Elements::WeaponStatsUI*> cards(unlocked.size(), nullptr);
    for (std::size_t i = 0; i < unlocked.size(); ++i) {
        const ::StaticData::Weapon::WeaponStaticData& data = _staticDataService->ForWeapon(unlocked[i]);
        engine::Entity& card = engine::World::Current().Instantiate(data.UIContainer, window.WeaponsStatsContainer());
        auto*           stats = card.GetComponent<UI::Elements::WeaponStatsUI>();
        // A card without the component ends the whole build, so the switcher is never given a null
        // entry.
        if (!stats) throw std::logic_error("The weapon card \"" + data.UIContainer + "\" has no WeaponStatsUI");
        stats->Construct(_staticDataService, _weaponDamageEnhancerService);
        cards[i] = stats;
    }
    Required(_weaponStatsSwitcherService, "The lobby's weapon cards (UIFactory)").Initialize(std::move(cards));
}

UI::Window::FailWindow* UIFactory::CreateFailWindow() {
    auto&           window = CreateWindow<UI::Window::FailWindow>(Windows::WindowId::Fail);
    engine::Entity& root   = window.entity();
    window.Construct(_gameStateMachine, _gameRewardService);
    if (auto* money = Find<UI::Elements::MoneyCounter>(root)) money->Construct(_moneyService);
    // The bar differs by weapon, so its template comes from the current weapon's data instead of
    // being a fixed part of the window.
    const ::StaticData::Weapon::WeaponStaticData& unlocking = _weaponUnlockerService->CurrentWeaponData();
    engine::Entity& barEntity = engine::World::Current().Instantiate(unlocking.UnlockingProgressBarTemplate,
                                                                     window.WeaponUnlockingContainer());
    // Searched from the new bar's entity, not from the window, so the result is the bar just made.
    // It can be null and is passed on as such.
    auto* bar = barEntity.GetComponentInChildren<UI::Elements::WeaponUnlockingProgressBar>(true);
    if (auto* progress = Find<UI::Elements::WeaponUnlockingProgress>(root)) progress->Construct(_weaponUnlockerService, bar);
    return &window;
}

UI::Window::GameWindow* UIFactory::CreateGameWindow() {
    auto&                window = CreateWindow<UI::Window::GameWindow>(Windows::WindowId::Game);
    // Read at the time of the call, so the player must already exist; without one, both consumers
    // below receive null.
    Characters::IHealth* health = PlayerHealth();
    if (auto* bar = Find<UI::Elements::HealthProgressBar>(window.entity())) bar->Construct(health);
    // The damage indicator belongs to the UI root, not to the window, so it is fetched from the
    // container. Its animation was built with the root; here it is pointed at the current player's
    // health each time a game window is created.
    engine::Entity*      root      = _uiContainer.Get();
    const UI::UIContainer* container = root ? root->GetComponent<UI::UIContainer>() : nullptr;
    if (UI::Elements::TakingDamageIndicator* indicator = container ? container->TakingDamageIndicator() : nullptr)
        indicator->Construct(health);
    if (auto* experience = Find<UI::Elements::ExperienceProgressBar>(window.entity())) experience->Construct(_experienceService);
    return &window;
}

// Looked up afresh on each call and not cached, so a player made after a scene load is picked up.
// Null when no player is registered or its entity has no IHealth.
Characters::IHealth* UIFactory::PlayerHealth() const {
    engine::Transform* player = _behaviourProvider->PlayerTransform();
    return player ? player->entity().GetComponent<Characters::IHealth>() : nullptr;
}

// The tutorial shows the first time the pop-up ever opens; the flag is stored with the next save.
UI::Window::WindowBase* UIFactory::CreateChooseAbilityPopup() {
    auto& popup = CreateWindow<UI::Window::ChooseAbilityPopup>(Windows::WindowId::ChooseAbilityPopup);
    popup.Construct(_inFlightService, _reboundService, _experienceService, PlayerHealth(), _shootingSpeedAbilityService,
                    _shootingRangeAbilityService, _movementSpeedAbilityService);
    Data::PlayerProgress* progress = Required(_progressService, "The ability pop-up (UIFactory)").Progress();
    // Without progress the tutorial is skipped. Otherwise the flag is cleared before the tutorial
    // shows: if it starts true, the first call shows the tutorial and a second call on the same
    // progress does not.
    if (progress && progress->IsAbilityFirstShow) {
        progress->IsAbilityFirstShow = false;
        popup.ShowTutorial();
    }
    return &popup;
}

} // namespace Services::UIFactory
