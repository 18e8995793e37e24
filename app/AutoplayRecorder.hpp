#pragma once
#include <string>
#include <vector>

#include "app/AutoplaySummary.hpp"
#include "engine/core/Event.hpp"

namespace Services {
namespace BehavioursProvider { class IBehaviourProvider; }
namespace Experience { class IExperienceService; }
namespace GameFail { class IGameFailHandler; }
namespace Weapon { class IWeaponDamageEnhancerService; }
} // namespace Services
namespace Weapon {
class WeaponBase;
}

namespace app::autoplay {

// Writes down what happens in each run for the summary, from the game's own announcements: the weapon
// made for a run starts it, each level-up notes the kill count, the fail notice ends it. It only listens
// and reads; it never changes the game.
class AutoplayRecorder {
    Services::BehavioursProvider::IBehaviourProvider*     _behaviourProvider = nullptr;
    Services::Experience::IExperienceService*             _experienceService = nullptr;
    Services::GameFail::IGameFailHandler*                 _gameFailHandler   = nullptr;
    Services::Weapon::IWeaponDamageEnhancerService*       _damageEnhancer    = nullptr;
    engine::SubscriptionId                                _weaponSubscription  = 0;
    engine::SubscriptionId                                _levelUpSubscription = 0;
    engine::SubscriptionId                                _failSubscription    = 0;
    engine::SubscriptionId                                _upgradeSubscription = 0;
    std::vector<RunRecord>                                _runs;
    RunRecord                                             _current;
    bool                                                  _inRun          = false;
    double                                                _runStartedAt   = 0.0;
    int                                                   _pendingUpgrades = 0;

public:
    AutoplayRecorder() = default;
    ~AutoplayRecorder();
    AutoplayRecorder(const AutoplayRecorder&)            = delete;
    AutoplayRecorder& operator=(const AutoplayRecorder&) = delete;

    // Subscribes to the services once they are registered (they are made during the first frames).
    void Attach();
    bool attached() const { return _gameFailHandler != nullptr; }

    // The driver's own word on which ability it took.
    void NoteAbility(const std::string& name);

    bool                          inRun() const { return _inRun; }
    const std::vector<RunRecord>& runs() const { return _runs; }

private:
    void Detach();
    void OnWeaponMade(::Weapon::WeaponBase* weapon);
    void OnLevelUp();
    void OnFail();
};

} // namespace app::autoplay
