// Runs the current state of a level enemy and publishes its number on the enemy.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/levels/Enemies/States/EnemyBaseState.hpp"

namespace engine {
class Puppet;
}

namespace LevelGame::Enemies {
class Enemy;
class EnemyAnimation;
class EnemyMovement;
class PuppetController;
} // namespace LevelGame::Enemies

namespace LevelGame::Enemies::States {

class EnemyStateMachine : public engine::Component {
public:
    engine::Ref<EnemyMovement>    Movement;
    engine::Ref<engine::Puppet>   Puppet;
    engine::Ref<Enemy>            EnemyScript;
    engine::Ref<EnemyAnimation>   Animation;
    engine::Ref<PuppetController> Controller; // may be missing: the template's get-up animation

private:
    std::unique_ptr<EnemyBaseState> _currentState;
    std::vector<std::unique_ptr<EnemyBaseState>> _leaving; // replaced states, kept to the next frame: one may still be running

protected:
    void Update() override;

public:
    EnemyBaseState* CurrentState() const { return _currentState.get(); }
    void            ChangeState(std::unique_ptr<EnemyBaseState> newState);
};

} // namespace LevelGame::Enemies::States
