/*
 * Declares the upgrade panel with its widgets, its service and the single pulse it may have
 * running. Widgets come in through SetParts() and the service through Construct(); after that the
 * engine callbacks and the button's click drive the private methods. Widgets are looked up through
 * their references at each use, while the service is a plain pointer that the panel does not own.
 */
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/Sequence.hpp"

namespace engine {
class Button;
class RectTransform;
class Text;
} // namespace engine
namespace Services::Weapon {
class IWeaponDamageEnhancerService;
}

namespace UI::Elements {

// The lobby's damage-upgrade panel: price and bonus, and a button that pulses while an upgrade can be bought.
class DamageUpgradeContainer : public engine::Component {
public:
    static constexpr float PulseHalfSeconds = 0.4f;

private:
    engine::Ref<engine::RectTransform>              _buttonRect;
    engine::Ref<engine::Button>                     _upgradeButton;
    engine::Ref<engine::Text>                       _upgradeCostText;
    engine::Ref<engine::Text>                       _upgradePercentageText;
    // The scale at the top of the pulse, a tenth larger in x and y; SetParts() overwrites it.
    engine::Vector3                                 _targetScale = engine::Vector3(1.1f, 1.1f, 1.0f);
    Services::Weapon::IWeaponDamageEnhancerService* _weaponDamageEnhancerService = nullptr;
    engine::Vector3                                 _defaultScale = engine::Vector3(1.0f, 1.0f, 1.0f);
    engine::Sequence                                _scaleAnimation;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

public:
    void SetParts(engine::RectTransform& buttonRect, engine::Button& upgradeButton, engine::Text& upgradeCostText,
                  engine::Text& upgradePercentageText, engine::Vector3 targetScale);

    void Construct(Services::Weapon::IWeaponDamageEnhancerService* weaponDamageEnhancerService) {
        _weaponDamageEnhancerService = weaponDamageEnhancerService;
    }
    void             StopScaleAnimation();
    // Returned by value; after StopScaleAnimation() it is an empty sequence until the next
    // Activate().
    engine::Sequence ScaleAnimation() const { return _scaleAnimation; }

private:
    void Activate();
    void Deactivate();
    void RefreshText();
    void UpdateDamage();
};

} // namespace UI::Elements
