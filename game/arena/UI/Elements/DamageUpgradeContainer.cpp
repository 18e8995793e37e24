/*
 * Sells damage upgrades through a weapon service and shows their price and percentage. Awake()
 * wires the click, Start() decides whether the button is live and pulsing, and each click runs
 * UpdateDamage() until the service allows no more. SetParts() has to come before Awake(), and
 * Construct() before Start(), because the click is wired and the first state chosen only there.
 */
#include "game/arena/UI/Elements/DamageUpgradeContainer.hpp"

#include <string>

#include "engine/core/Entity.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/arena/Services/Weapon/IWeaponDamageEnhancerService.hpp"

namespace UI::Elements {

void DamageUpgradeContainer::SetParts(engine::RectTransform& buttonRect, engine::Button& upgradeButton,
                                      engine::Text& upgradeCostText, engine::Text& upgradePercentageText,
                                      engine::Vector3 targetScale) {
    _buttonRect.Reset(&buttonRect);
    _upgradeButton.Reset(&upgradeButton);
    _upgradeCostText.Reset(&upgradeCostText);
    _upgradePercentageText.Reset(&upgradePercentageText);
    _targetScale = targetScale;
}

void DamageUpgradeContainer::Awake() {
    _defaultScale = transform().localScale();
    if (engine::Button* button = _upgradeButton.Get()) button->OnClick.Subscribe(this, &DamageUpgradeContainer::UpdateDamage);
}

void DamageUpgradeContainer::Start() {
    // No service counts as nothing to buy, so the button starts disabled.
    if (_weaponDamageEnhancerService && _weaponDamageEnhancerService->CanUpdate()) Activate();
    else Deactivate();
    RefreshText();
}

void DamageUpgradeContainer::OnDestroy() { StopScaleAnimation(); }

void DamageUpgradeContainer::Activate() {
    if (engine::Button* button = _upgradeButton.Get()) button->SetInteractable(true);
    engine::RectTransform* rect = _buttonRect.Get();
    if (!rect) return;
    // The old pulse is stopped first, so that two endless loops never drive the same scale.
    StopScaleAnimation();
    engine::Transform& target = rect->transform();
    // The two halves run one after the other, 0.4 s up and 0.4 s down, and -1 repeats them until
    // the sequence is killed.
    _scaleAnimation           = engine::Tweens::Sequence()
                          .Append(engine::DOScale(target, _targetScale, PulseHalfSeconds).SetEase(engine::Ease::Linear))
                          .Append(engine::DOScale(target, _defaultScale, PulseHalfSeconds).SetEase(engine::Ease::Linear))
                          .SetLoops(-1);
}

// The button keeps whatever scale the pulse had reached.
void DamageUpgradeContainer::Deactivate() {
    if (engine::Button* button = _upgradeButton.Get()) button->SetInteractable(false);
    StopScaleAnimation();
}

void DamageUpgradeContainer::StopScaleAnimation() {
    _scaleAnimation.Kill();
    // An empty sequence takes its place, so ScaleAnimation() no longer hands out the killed one.
    _scaleAnimation = engine::Sequence();
}

void DamageUpgradeContainer::RefreshText() {
    if (!_weaponDamageEnhancerService) return;
    if (engine::Text* cost = _upgradeCostText.Get()) cost->SetText(std::to_string(_weaponDamageEnhancerService->GetUpdateCost()));
    if (engine::Text* percentage = _upgradePercentageText.Get())
        percentage->SetText(std::to_string(_weaponDamageEnhancerService->CalculateDamagePercentage()) + "%");
}

void DamageUpgradeContainer::UpdateDamage() {
    // Asked again at the click, since the answer may have changed after Start().
    if (!_weaponDamageEnhancerService || !_weaponDamageEnhancerService->CanUpdate()) return;
    _weaponDamageEnhancerService->IncreaseUpgradeLevel();
    RefreshText();
    // This purchase may have been the last one possible; if not, the running pulse goes on
    // untouched.
    if (!_weaponDamageEnhancerService->CanUpdate()) Deactivate();
}

} // namespace UI::Elements
