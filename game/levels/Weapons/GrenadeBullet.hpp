// The contact grenade: it bounces off anything but an enemy, and bursts at once on an enemy body part.
#pragma once
#include "game/levels/Weapons/BaseGrenade.hpp"

namespace LevelGame::Weapons {

class GrenadeBullet : public BaseGrenade {
protected:
    engine::Collider* FindCollider() const override;
    void              OnCollisionEnter(const engine::Collision& collision) override;
};

} // namespace LevelGame::Weapons
