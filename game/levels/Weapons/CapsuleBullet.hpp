// The sticky grenade: it sticks to the first thing it hits and moves with it until its fuse ends.
#pragma once
#include "game/levels/Weapons/BaseGrenade.hpp"

namespace LevelGame::Weapons {

class CapsuleBullet : public BaseGrenade {
protected:
    engine::Collider* FindCollider() const override;
    void              OnCollisionEnter(const engine::Collision& collision) override;
};

} // namespace LevelGame::Weapons
