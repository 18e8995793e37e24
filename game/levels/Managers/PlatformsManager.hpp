// The root of every level: its platforms in play order. Wakes the enemies of the platform the player has
// reached, keeps each platform's enemy list as enemies die, raises AllEnemyDead when the last platform is
// cleared and turns leaving an ordinary platform into a progress step.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/levels/MovementPath.hpp"
#include "game/levels/Platform.hpp"

namespace LevelGame::Managers {

class PlatformsManager : public engine::Component {
public:
    int                                      ActivePlatformsCount = 0; // progress steps of the level
    std::vector<engine::Ref<MovementPath>>   pathParts;  // one path per platform
    std::vector<engine::Ref<Platform>>       Platforms;  // in play order
    engine::Ref<engine::Entity>              Graffity;   // faced when no enemy of the platform is left
    std::vector<std::shared_ptr<EnemyList>>  Enemies;    // Enemies[i] is Platforms[i]'s own list

private:
    int                _partLevel = 0; // the platform activated last
    engine::Transform* _tr        = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

public:
    engine::Transform& TR() const { return *_tr; }
    int                PartLevel() const { return _partLevel; }

    void RemoveEnemyFromList(LevelGame::Enemies::Enemy& enemy);

    // Event handlers
    void ChangeProgress(int part);
    void ActivateEnemy(int part);
    void DeactivateEnemy();

private:
    bool IsLastPlatform(int index) const { return index + 1 == static_cast<int>(Platforms.size()); }
};

} // namespace LevelGame::Managers
