/*
 * A window component that ties six ability buttons to the services behind them. The parts from the
 * template arrive through SetParts and the services through Construct; the members that hold them
 * start out null or empty, so both calls have to come before the popup is put to use. Engine
 * objects and the player's health are held through engine::Ref, while the services are plain
 * pointers that the class does not own.
 */
#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/arena/UI/Window/WindowBase.hpp"

namespace engine {
// Declaring these types is enough, since the header names them only in pointers, references and
// Refs; code that calls into them has to include their own headers. Entity is already declared by
// WindowBase.hpp.
class Button;
class RectTransform;
} // namespace engine
namespace Tools {
class MovementOnPointWithDelay;
}
namespace Characters {
class IHealth;
}
namespace Services::Experience {
class IExperienceService;
}
namespace Services::Abilities {
namespace InFlightService { class IInFlightService; }
namespace ReboundService { class IReboundService; }
namespace ShootingSpeedAbility { class IShootingSpeedAbilityService; }
namespace ShootingRangeAbility { class IShootingRangeAbilityService; }
namespace PlayerMovementSpeedAbility { class IMovementSpeedAbilityService; }
} // namespace Services::Abilities

namespace UI::Window {

// The level-up offer, opened over the paused game: two of six abilities at random (restored health
// only when it is not full), a slide in and out on real time, then the next level and the game resumes.
class ChooseAbilityPopup : public WindowBase {
public:
    // The six choices, as the template hands them over.
    struct Buttons {
        // The null defaults mean that a button left out of the initialiser reaches SetParts as
        // null and not as an indeterminate pointer.
        engine::Button* ChooseRicochetAbility  = nullptr;
        engine::Button* ChoosePiercingAbility  = nullptr;
        engine::Button* UpgradeShootingSpeed   = nullptr;
        engine::Button* UpgradeShootingRange   = nullptr;
        engine::Button* UpgradeMovementSpeed   = nullptr;
        engine::Button* RestoreHealth          = nullptr;
    };

private:
    engine::Ref<engine::Entity>                  _tutorial;
    engine::Ref<engine::RectTransform>           _root;
    // The same kind of Ref as the named members below, gathered in a list so that the buttons can
    // be handled as a group; the named ones tell which ability a button stands for.
    std::vector<engine::Ref<engine::Button>>     _abilityButtons;
    engine::Ref<engine::Button>                  _chooseRicochetAbilityButton;
    engine::Ref<engine::Button>                  _choosePiercingAbilityButton;
    engine::Ref<engine::Button>                  _upgradeShootingSpeedButton;
    engine::Ref<engine::Button>                  _upgradeShootingRangeButton;
    engine::Ref<engine::Button>                  _upgradeMovementSpeedButton;
    engine::Ref<engine::Button>                  _restoreHealthButton;
    engine::Ref<Tools::MovementOnPointWithDelay> _tutorialAnimation;
    // Fallback lengths of the slide in and the slide out; SetParts takes a value for each.
    float                                        _showDuration = 0.35f;
    float                                        _hideDuration = 0.25f;

    Services::Abilities::ReboundService::IReboundService*                         _reboundService    = nullptr;
    Services::Abilities::InFlightService::IInFlightService*                       _inFlightService   = nullptr;
    Services::Experience::IExperienceService*                                     _experienceService = nullptr;
    // Construct receives this as a raw pointer like the services, but it is kept as a Ref, so a
    // reader has to go through Get() and be ready for null.
    engine::Ref<Characters::IHealth>                                              _playerHealth;
    Services::Abilities::ShootingSpeedAbility::IShootingSpeedAbilityService*      _shootingSpeedAbilityService  = nullptr;
    Services::Abilities::ShootingRangeAbility::IShootingRangeAbilityService*      _shootingRangeAbilityService  = nullptr;
    Services::Abilities::PlayerMovementSpeedAbility::IMovementSpeedAbilityService* _movementSpeedAbilityService = nullptr;
    bool                                                                          _isHiding = false;

protected:
    void Awake() override;
    void Start() override;

public:
    // What the template sets; every button starts hidden.
    void SetParts(engine::Entity& tutorial, engine::RectTransform& root, const Buttons& buttons,
                  Tools::MovementOnPointWithDelay* tutorialAnimation, float showDuration, float hideDuration);

    // Each parameter has its own interface type, so two swapped arguments are caught by the
    // compiler, but a null is not.
    void Construct(Services::Abilities::InFlightService::IInFlightService* inFlightService,
                   Services::Abilities::ReboundService::IReboundService* reboundService,
                   Services::Experience::IExperienceService* experienceService, Characters::IHealth* playerHealth,
                   Services::Abilities::ShootingSpeedAbility::IShootingSpeedAbilityService* shootingSpeedAbilityService,
                   Services::Abilities::ShootingRangeAbility::IShootingRangeAbilityService* shootingRangeAbilityService,
                   Services::Abilities::PlayerMovementSpeedAbility::IMovementSpeedAbilityService* movementSpeedAbilityService);

    void ShowTutorial();

    // Returned by value: a caller may reorder or trim the result without touching the popup's own
    // list, but the raw pointers in it should not be kept beyond the life of the buttons.
    std::vector<engine::Button*> AbilityButtons() const;
    std::vector<engine::Button*> OfferedButtons() const; // the shown ones
    // Null until SetParts has supplied the button, so callers have to check it; the same holds for
    // Tutorial below.
    engine::Button*              RestoreHealthButton() const { return _restoreHealthButton.Get(); }
    engine::Entity*              Tutorial() const { return _tutorial.Get(); }

private:
    void SelectButtonsUsingRandom(int count);
    void ShowAnimation();
    void HideAnimation();
    void SetButtonsInteractable(bool interactable);
    void OnHidden();
};

} // namespace UI::Window
