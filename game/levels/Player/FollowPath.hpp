// Runs the player along the level's paths: waits on a platform until its enemies are dead (and half a
// second more, unless it is a jump platform), runs the platform's path, jumps along a curve to the next
// platform and wakes its enemies on landing. The end of the last path hands over to the world transition.
#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "game/levels/Configs/LevelConfig.hpp"
#include "game/levels/Player/WeaponAnimations.hpp"

namespace LevelGame {
class MovementPath;
}

namespace LevelGame::Player {

class StateMachine;
class WorldTransition;

class FollowPath : public engine::Component {
public:
    enum class MovementState : int { Move = 0, Stop = 1, Jump = 2 };

    bool  IsMove        = false;
    float speed         = 1.0f; // units per second
    float rotationSpeed = 1.0f; // blend factor per second
    float jumpSpeed     = 1.5f; // jump progress per second

private:
    float                                  _bezieParametr = 0.0f;
    float                                  _timer         = 0.0f;
    float                                  _duration      = 0.5f; // the pause after each landing
    engine::Ref<MovementPath>              _currentPath;
    engine::Ref<WorldTransition>           _worldTransition;
    std::vector<engine::Ref<MovementPath>> _pathParts;
    std::vector<engine::Vector3>           _jumpParts;
    WeaponAnimations                       _weaponController;

public:
    MovementState State = MovementState::Stop;

private:
    engine::Ref<StateMachine> _state;
    float                     _minDistance = 0.1f;
    int                       _part        = 0;
    engine::Vector3           _jumpDirection;
    engine::Transform*        _tr = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

public:
    int                                 Part() const { return _part; }
    float                               Timer() const { return _timer; }
    const std::vector<engine::Vector3>& JumpParts() const { return _jumpParts; }
    MovementPath*                       CurrentPath() const { return _currentPath.Get(); }

    // Called when the move state is entered.
    void Moving();

    // Event handlers
    void Prepare(const Configs::LevelConfig& levelConfig);
    void OnWin();

private:
    bool PlatformCleared() const;
    bool OnJumpPlatform() const;
    void LeavePlatform();
    void Run(engine::Transform& next, float deltaTime);
    void Jump(float deltaTime);
    void JumpPrepare();
    void TurnTowards(const engine::Vector3& direction, float deltaTime);
};

} // namespace LevelGame::Player
