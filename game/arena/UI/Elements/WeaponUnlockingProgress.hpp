/*
 * Declares a widget that gets its visible parts from SetParts and its data source and bar from
 * Construct, then fills itself in once when it starts. A later change of the percentage is not
 * followed.
 */
#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class ParticleSystem;
class Text;
} // namespace engine
namespace Services::WeaponUnlocker {
class IWeaponUnlockerService;
}

namespace UI::Elements {

class WeaponUnlockingProgressBar;

// The fail window's progress towards the next weapon, with an effect when it has just been unlocked.
class WeaponUnlockingProgress : public engine::Component {
    engine::Ref<engine::Text>                         _percentageText;
    // The percent sign belongs to the format, so a replacement text has to bring its own.
    std::string                                       _percentageTextStr = "{0}%";
    // Optional: with null the text and bar still work.
    engine::Ref<engine::ParticleSystem>               _particleSystem;
    Services::WeaponUnlocker::IWeaponUnlockerService* _weaponUnlockerService = nullptr;
    engine::Ref<WeaponUnlockingProgressBar>           _weaponUnlockingProgressBar;

protected:
    void Awake() override;
    void Start() override;

public:
    void SetParts(engine::Text& percentageText, std::string percentageTextStr, engine::ParticleSystem* particleSystem);

    // Has to come before Start, which is the one reader of both arguments.
    void Construct(Services::WeaponUnlocker::IWeaponUnlockerService* weaponUnlockerService,
                   WeaponUnlockingProgressBar*                       weaponUnlockingProgressBar);

private:
    void StopEffect();
    void UpdateInformation();
};

} // namespace UI::Elements
