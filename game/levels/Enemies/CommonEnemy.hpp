// The ordinary enemy of the levels: it dies when its health runs out, and after a hit that knocked it down it
// cannot be knocked down again for `cannotFallTime` seconds (further hits only take health).
#pragma once
#include "game/levels/Enemies/Enemy.hpp"

namespace LevelGame::Enemies {

class CommonEnemy : public Enemy {
public:
    float cannotFallTime = 1.0f;
    float timer          = 0.0f;

protected:
    void Update() override;

public:
    void Kill() override;
    void Damage(float damage) override;
    void HeadShoot(float damage, const engine::Vector3& direction) override;

private:
    void OpenWindow();
};

} // namespace LevelGame::Enemies
