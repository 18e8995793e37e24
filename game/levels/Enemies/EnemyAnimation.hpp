// The level enemy's face to its animation controller: triggers by name, the "Legs" gait value, and whether
// the controller has reached its walk.
#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Animator;
}

namespace LevelGame::Enemies {

class Enemy;

class EnemyAnimation : public engine::Component {
public:
    bool                          Check = true;
    engine::Ref<engine::Animator> animator;
    engine::Ref<Enemy>            enemy;

private:
    std::string       _currentAnimation;
    int               _legs;
    int               _headshot;
    const std::string _walk = "Walk";

public:
    EnemyAnimation();

    const std::string& CurrentAnimation() const { return _currentAnimation; }

    void  Move();
    void  Dead();
    // Fires the trigger unless it was the last one asked for.
    void  ChangeAnimation(const std::string& newAnimation);
    float CurrentAnimationTime() const;
    void  SetLegs(int legs);
    void  HeadShoot();
    bool  StartWalking() const;
};

} // namespace LevelGame::Enemies
