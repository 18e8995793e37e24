/*
 * Enemy deaths and platform events meet here. The follower's landing raises
 * ActivateLevelPartEnemy, which picks the platform whose deaths then count towards the end of the
 * level. Removing a dead enemy shrinks a list that its platform, the path follower and the turning
 * code also hold, so they see the platform emptying without being told.
 */
#include "game/levels/Managers/PlatformsManager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "game/levels/Enemies/Enemy.hpp"
#include "game/levels/GameEvents.hpp"
#include "game/levels/Managers/GameManager.hpp"

namespace LevelGame::Managers {

namespace {

// Matches by address and reports whether the enemy was found, which lets callers stop at the first
// list that held it.
bool RemoveFrom(EnemyList& list, const LevelGame::Enemies::Enemy& enemy) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& ref) { return ref.Raw() == &enemy; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

} // namespace

void PlatformsManager::Awake() {
    _tr = &transform();
    // A missing platform still gets an empty list, so that Enemies[i] keeps matching Platforms[i].
    for (const engine::Ref<Platform>& platform : Platforms)
        Enemies.push_back(platform ? platform->Enemies : std::make_shared<EnemyList>());
}

void PlatformsManager::OnEnable() {
    GameEvents::GoToNextLevelPart.Subscribe(this, &PlatformsManager::ChangeProgress);
    GameEvents::ActivateLevelPartEnemy.Subscribe(this, &PlatformsManager::ActivateEnemy);
    GameEvents::Fail.Subscribe(this, &PlatformsManager::DeactivateEnemy);
}

void PlatformsManager::OnDisable() {
    GameEvents::GoToNextLevelPart.Unsubscribe(this, &PlatformsManager::ChangeProgress);
    GameEvents::ActivateLevelPartEnemy.Unsubscribe(this, &PlatformsManager::ActivateEnemy);
    GameEvents::Fail.Unsubscribe(this, &PlatformsManager::DeactivateEnemy);
}

void PlatformsManager::RemoveEnemyFromList(LevelGame::Enemies::Enemy& enemy) {
    if (_partLevel >= 0 && _partLevel < static_cast<int>(Enemies.size()) && RemoveFrom(*Enemies[_partLevel], enemy)) {
        // With three platforms this fires only when the list at index 2 runs empty; emptying an
        // earlier one raises nothing, and the follower notices it by polling.
        if (Enemies[_partLevel]->empty() && IsLastPlatform(_partLevel)) GameEvents::AllEnemyDead.Raise();
        return;
    }
    // An enemy of another platform, killed early by a trap or an explosion: no event.
    for (const auto& list : Enemies)
        if (RemoveFrom(*list, enemy)) return;
}

void PlatformsManager::ActivateEnemy(int part) {
    GameManager* manager = GameManager::Instance();
    // The manager's counter wins over the argument, so it has to be up to date before the event is
    // raised.
    _partLevel = manager ? manager->CurrentPlatform : part;
    if (_partLevel < 0 || _partLevel >= static_cast<int>(Enemies.size())) {
        engine::Log::Warning("activation of platform " + std::to_string(_partLevel) + ", which the level does not have");
        return;
    }
    const EnemyList waking = *Enemies[_partLevel]; // an enemy may die as it wakes
    if (!waking.empty()) {
        engine::Log::Info("activation part " + std::to_string(_partLevel));
        for (const auto& enemy : waking)
            if (LevelGame::Enemies::Enemy* alive = enemy.Get()) alive->Activate();
        return;
    }
    // An empty last platform has no death left to report the end of the level, so it is reported
    // on activation.
    if (IsLastPlatform(_partLevel)) {
        GameEvents::AllEnemyDead.Raise();
        engine::Log::Info("All Enemy dead! ");
    }
}

void PlatformsManager::DeactivateEnemy() {
    for (const auto& list : Enemies) {
        // Iterates over a copy, so the loop stays valid even if stopping an enemy changes the
        // list.
        const EnemyList stopping = *list;
        for (const auto& enemy : stopping)
            if (LevelGame::Enemies::Enemy* alive = enemy.Get()) alive->Deactivate();
    }
}

// Leaving platform 0 raises 1; a jump platform or an index out of range raises nothing.
void PlatformsManager::ChangeProgress(int part) {
    if (part < 0 || part >= static_cast<int>(Platforms.size())) return;
    if (Platforms[part] && Platforms[part]->JumpPlatfotm) return;
    GameEvents::ChangeProgress.Raise(part + 1);
}

} // namespace LevelGame::Managers
