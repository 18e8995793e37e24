/*
 * Offers two random choices, applies the one clicked and then closes itself. SetParts must come
 * before Awake, which subscribes to the buttons, and Construct before Start, which reads the
 * player's health. Start switches on the offered buttons and slides the panel in; a click runs its
 * upgrade and slides the panel out, and only then does OnHidden raise the level, restore the time
 * scale and close. The buttons accept taps only between the two slides.
 */
#include "game/arena/UI/Window/ChooseAbilityPopup.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/GraphicTweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/arena/Characters/IHealth.hpp"
#include "game/arena/Services/Abilities/InFlightService/InFlightService.hpp"
#include "game/arena/Services/Abilities/PlayerMovementSpeedAbility/MovementSpeedAbilityService.hpp"
#include "game/arena/Services/Abilities/ReboundService/ReboundService.hpp"
#include "game/arena/Services/Abilities/ShootingRangeAbility/ShootingRangeAbilityService.hpp"
#include "game/arena/Services/Abilities/ShootingSpeedAbility/ShootingSpeedAbilityService.hpp"
#include "game/arena/Services/Experience/IExperienceService.hpp"
#include "game/arena/Tools/MovementOnPointWithDelay.hpp"

namespace UI::Window {

void ChooseAbilityPopup::SetParts(engine::Entity& tutorial, engine::RectTransform& root, const Buttons& buttons,
                                  Tools::MovementOnPointWithDelay* tutorialAnimation, float showDuration, float hideDuration) {
    _tutorial.Reset(&tutorial);
    _root.Reset(&root);
    _chooseRicochetAbilityButton.Reset(buttons.ChooseRicochetAbility);
    _choosePiercingAbilityButton.Reset(buttons.ChoosePiercingAbility);
    _upgradeShootingSpeedButton.Reset(buttons.UpgradeShootingSpeed);
    _upgradeShootingRangeButton.Reset(buttons.UpgradeShootingRange);
    _upgradeMovementSpeedButton.Reset(buttons.UpgradeMovementSpeed);
    _restoreHealthButton.Reset(buttons.RestoreHealth);
    // Cleared first, so a second call replaces the list instead of adding the buttons twice. Null
    // buttons are left out, so a template may lack some of the choices.
    _abilityButtons.clear();
    for (engine::Button* button : {buttons.ChooseRicochetAbility, buttons.ChoosePiercingAbility, buttons.UpgradeShootingSpeed,
                                   buttons.UpgradeShootingRange, buttons.UpgradeMovementSpeed, buttons.RestoreHealth})
        if (button) _abilityButtons.emplace_back(button);
    _tutorialAnimation.Reset(tutorialAnimation);
    _showDuration = showDuration;
    _hideDuration = hideDuration;
}

void ChooseAbilityPopup::Construct(
    Services::Abilities::InFlightService::IInFlightService* inFlightService,
    Services::Abilities::ReboundService::IReboundService* reboundService,
    Services::Experience::IExperienceService* experienceService, Characters::IHealth* playerHealth,
    Services::Abilities::ShootingSpeedAbility::IShootingSpeedAbilityService* shootingSpeedAbilityService,
    Services::Abilities::ShootingRangeAbility::IShootingRangeAbilityService* shootingRangeAbilityService,
    Services::Abilities::PlayerMovementSpeedAbility::IMovementSpeedAbilityService* movementSpeedAbilityService) {
    // The services are only stored here and are looked up at the click. With a null service its
    // button applies nothing, but the popup still slides out and the level still rises.
    _inFlightService             = inFlightService;
    _reboundService              = reboundService;
    _experienceService           = experienceService;
    _playerHealth.Reset(playerHealth);
    _shootingSpeedAbilityService = shootingSpeedAbilityService;
    _shootingRangeAbilityService = shootingRangeAbilityService;
    _movementSpeedAbilityService = movementSpeedAbilityService;
}

// The choice's own action first, then the slide-out, so a click applies before anything closes.
void ChooseAbilityPopup::Awake() {
    // Skips a missing button, so each choice below can be wired without its own check.
    auto onClick = [](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (engine::Button* b = button.Get()) b->OnClick.Subscribe(std::move(action));
    };
    onClick(_choosePiercingAbilityButton, [this] { if (_inFlightService) _inFlightService->UpgradeToNextLevel(); });
    onClick(_chooseRicochetAbilityButton, [this] { if (_reboundService) _reboundService->UpgradeToNextLevel(); });
    onClick(_upgradeShootingSpeedButton,
            [this] { if (_shootingSpeedAbilityService) _shootingSpeedAbilityService->UpgradeToNextLevel(); });
    onClick(_upgradeShootingRangeButton,
            [this] { if (_shootingRangeAbilityService) _shootingRangeAbilityService->UpgradeToNextLevel(); });
    onClick(_upgradeMovementSpeedButton,
            [this] { if (_movementSpeedAbilityService) _movementSpeedAbilityService->UpgradeToNextLevel(); });
    onClick(_restoreHealthButton, [this] { if (Characters::IHealth* health = _playerHealth.Get()) health->RestoreHealth(); });
    for (const auto& button : _abilityButtons) onClick(button, [this] { HideAnimation(); });
}

void ChooseAbilityPopup::Start() {
    // Chosen before the slide, so the panel comes in with its buttons already showing.
    SelectButtonsUsingRandom(2);
    ShowAnimation();
}

// Has to be called before the slide-in ends, because that is when the popup checks whether the
// tutorial is active and starts its animation.
void ChooseAbilityPopup::ShowTutorial() {
    if (engine::Entity* tutorial = _tutorial.Get()) tutorial->SetActive(true);
}

// Draws without repeats and switches on what it draws. Nothing here switches a button off, so the
// buttons have to be inactive beforehand. If fewer candidates than asked for remain, all of them
// are offered.
void ChooseAbilityPopup::SelectButtonsUsingRandom(int count) {
    std::vector<engine::Button*> candidates = AbilityButtons();
    // Without a player there is no health to restore, so it counts as full.
    const Characters::IHealth* health     = _playerHealth.Get();
    const bool                 fullHealth = !health || health->Current() == health->Max();
    // Restoring health would be a wasted choice at full health, so it leaves the draw. A missing
    // restore button matches nothing in the list, and nothing is erased.
    if (fullHealth) {
        auto restore = std::find(candidates.begin(), candidates.end(), _restoreHealthButton.Get());
        if (restore != candidates.end()) candidates.erase(restore);
    }
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        // The range shrinks with the list: with six buttons and full health there are five
        // candidates, so the first index is 0 to 4 and the second 0 to 3.
        const int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
        candidates[static_cast<std::size_t>(index)]->entity().SetActive(true);
        candidates.erase(candidates.begin() + index);
    }
}

void ChooseAbilityPopup::ShowAnimation() {
    engine::RectTransform* root = _root.Get();
    if (!root) return;
    // Starts one panel width to the left: a panel 1080 wide moves from x = -1080 to 0.
    root->SetAnchoredPosition(engine::Vector2(-root->rect().width, 0.0f));
    // SetUpdate(true) makes the slide ignore the time scale, which OnHidden sets back to 1 only at
    // the end; on scaled time a stopped game would stop the slide too.
    engine::DOAnchorPosX(*root, 0.0f, _showDuration)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .OnStart([this] { SetButtonsInteractable(false); })
        .OnComplete([this] {
            // Started only now, when the panel and its buttons have reached their final places.
            if (engine::Entity* tutorial = _tutorial.Get(); tutorial && tutorial->activeInHierarchy())
                if (Tools::MovementOnPointWithDelay* animation = _tutorialAnimation.Get()) animation->StartAnimation();
            SetButtonsInteractable(true);
        });
}

void ChooseAbilityPopup::HideAnimation() {
    // Locked at once, not only when the slide starts, so a second tap in the same frame cannot choose twice.
    if (_isHiding) return;
    // Never reset, so one popup can be hidden, and its level counted, only once.
    _isHiding = true;
    SetButtonsInteractable(false);
    engine::RectTransform* root = _root.Get();
    if (!root) {
        // With no panel there is no slide to complete, so the closing steps run directly;
        // otherwise the popup would stay open with the time scale unrestored.
        OnHidden();
        return;
    }
    // The way in reversed: from 0 to one panel width left, again regardless of the time scale.
    engine::DOAnchorPosX(*root, -root->rect().width, _hideDuration)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .OnStart([this] { SetButtonsInteractable(false); })
        .OnComplete([this] { OnHidden(); });
}

// The single end of both ways out, with a slide or without. Close comes last, so no member is used
// after it.
void ChooseAbilityPopup::OnHidden() {
    if (_experienceService) _experienceService->IncreaseLevel();
    engine::Time::SetTimeScale(1.0f);
    Close();
}

void ChooseAbilityPopup::SetButtonsInteractable(bool interactable) {
    // Covers the buttons that are not offered too, so the lock does not depend on the draw.
    for (engine::Button* button : AbilityButtons()) button->SetInteractable(interactable);
}

// Returns a fresh list of the buttons that still exist, so the draw can erase from its copy while
// _abilityButtons stays whole.
std::vector<engine::Button*> ChooseAbilityPopup::AbilityButtons() const {
    std::vector<engine::Button*> buttons;
    for (const auto& each : _abilityButtons)
        if (engine::Button* button = each.Get()) buttons.push_back(button);
    return buttons;
}

std::vector<engine::Button*> ChooseAbilityPopup::OfferedButtons() const {
    std::vector<engine::Button*> offered;
    for (engine::Button* button : AbilityButtons())
        if (button->entity().activeSelf()) offered.push_back(button);
    return offered;
}

} // namespace UI::Window
