// Walks a level enemy straight at the player's character while it moves, turning its body towards it; within
// FailDistance it fails the level (once, and only while alive). A slow tick kills it once it has fallen more
// than a unit below where it started (off its platform).
#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "game/levels/Utility/CustomTickBehaviour.hpp"

namespace LevelGame::Enemies {

class Enemy;

class EnemyMovement : public CustomTickBehaviour {
public:
    float FailDistance  = 2.0f;
    float speed         = 1.0f; // units per second
    float rotationSpeed = 3.0f; // interpolation rate per second

private:
    float _deathDistanceY = 1.0f;

public:
    engine::Ref<engine::Entity> EnemyPosition; // turns towards the player; its distance to the player is tested

private:
    bool               _isMove = false;
    engine::Vector3    _targetPosition;
    engine::Vector3    _direction;
    engine::Vector3    _offset;
    engine::Ref<Enemy> _enemy;
    engine::Transform* _tr             = nullptr;
    float              _startYPosition = 0.0f;
    bool               _failRaised     = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void DoCustomUpdate() override;

public:
    bool IsMoving() const { return _isMove; }
    float StartYPosition() const { return _startYPosition; }

    void Run() { _isMove = true; }
    void Stop() { _isMove = false; }
    // Stops walking and every timed sequence of the component, the slow tick included.
    void Dead();
    engine::Vector3 ResetRotation();
    engine::Vector3 Move();

private:
    engine::Transform& Reference() const;
    // The chase point and the direction to it; false without a player to chase.
    bool Chase();
};

} // namespace LevelGame::Enemies
