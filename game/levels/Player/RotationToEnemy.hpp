// Turns the standing player's body towards the enemies of its platform: the nearer of a pair, else the
// nearest one within the danger distance, else their mean point at the player's height, or the level's
// graffiti when none is left. The target is chosen again on every tick, followed every frame.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/math/Vector3.hpp"
#include "game/levels/Platform.hpp"
#include "game/levels/Utility/CustomTickBehaviour.hpp"

namespace LevelGame::Player {

class RotationToEnemy : public CustomTickBehaviour {
public:
    bool  isRotate      = false;
    float rotationSpeed = 1.5f; // blend factor per second

private:
    engine::Vector3                         _target;
    std::vector<std::shared_ptr<EnemyList>> _enemy;
    int                                     _currentPlatform = 0;
    float                                   _dangerDistance  = 7.0f;
    engine::Transform*                      _tr              = nullptr;
    std::shared_ptr<EnemyList>              _platformEnemies;
    std::vector<engine::Vector3>            _platformEnemiesPosition;
    std::vector<engine::Vector3>            _dangerEnemies;
    std::vector<float>                      _distances;
    std::array<float, 3>                    _meanDirectionArr{};

protected:
    void Awake() override;
    void Update() override;
    void DoCustomUpdate() override;

public:
    const engine::Vector3& Target() const { return _target; }
    float                  DangerDistance() const { return _dangerDistance; }

    void Init();
    void CheckinPositions();
};

} // namespace LevelGame::Player
