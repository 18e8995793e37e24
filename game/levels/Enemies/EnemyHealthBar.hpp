// The health bar of a level enemy: it shows once the enemy's platform is reached, fills with the health
// left (against what it started with) and fades away at death.
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Image;
}

namespace LevelGame::Enemies {

class Enemy;
class HealthBarPosition;

class EnemyHealthBar : public engine::Component {
public:
    engine::Ref<Enemy>             enemy;
    engine::Ref<HealthBarPosition> position;
    engine::Ref<engine::Entity>    bar;  // shown while the enemy is awake
    engine::Ref<engine::Image>     fill; // filled by the health left

private:
    float _fullHealth = 0.0f;
    bool  _shown      = false;
    bool  _hidden     = false;

protected:
    void Start() override;
    void LateUpdate() override;

public:
    float Fraction() const;
};

} // namespace LevelGame::Enemies
