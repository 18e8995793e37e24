/*
 * Listens for the platform-reached event while enabled and sets its trap off once, after a delay,
 * when the reached platform is the one it sits under. IsOnPlatform makes that match, and _used
 * keeps the activation from repeating.
 */
#include "game/levels/Traps/PlatformActivation.hpp"

#include "engine/core/Entity.hpp"
#include "game/levels/GameEvents.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "game/levels/Managers/PlatformsManager.hpp"
#include "game/levels/Platform.hpp"
#include "game/levels/Traps/Trap.hpp"

namespace LevelGame::Traps {

void PlatformActivation::OnEnable() { GameEvents::ActivateLevelPartEnemy.Subscribe(this, &PlatformActivation::OnPlatformReached); }

void PlatformActivation::OnDisable() { GameEvents::ActivateLevelPartEnemy.UnsubscribeAll(this); }

// The platforms manager reads the reached platform from the game manager when there is one; so does this.
bool PlatformActivation::IsOnPlatform(int part) const {
    const auto* platforms = GetComponentInParent<Managers::PlatformsManager>();
    const auto* own       = GetComponentInParent<Platform>();
    if (!platforms || !own) return false;
    const Managers::GameManager* manager = Managers::GameManager::Instance();
    const int index = manager ? manager->CurrentPlatform : part;
    // The range check comes first because the index may be negative or past the list. The platform
    // is then matched by identity, so no platform number has to be stored here.
    return index >= 0 && index < static_cast<int>(platforms->Platforms.size()) && platforms->Platforms[index].Get() == own;
}

void PlatformActivation::OnPlatformReached(int part) {
    if (_used || !trap || !IsOnPlatform(part)) return;
    // Set before the wait, so another event during the delay cannot start a second routine.
    _used = true;
    StartRoutine(ActivateLater());
}

engine::Routine PlatformActivation::ActivateLater() {
    co_await engine::WaitForSeconds{delay};
    // Fetched again after the wait, since the trap may have been destroyed in the meantime.
    if (Trap* target = trap.Get()) target->ActivateTrap();
}

} // namespace LevelGame::Traps
