// An enemy standing on a platform of the level game. It waits until its platform is reached, and reports
// its death to the level's platforms manager so that the platform's list shrinks. This is the plain base:
// the ragdoll body, walking and the states come with the concrete enemies.
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace LevelGame::Enemies {

class Enemy : public engine::Component {
protected:
    bool _isDead   = false;
    bool _isActive = false;

public:
    engine::Ref<engine::Entity> TruePosition; // the point the player's character aims at

    bool IsDead() const { return _isDead; }
    bool IsActive() const { return _isActive; }
    // Where to aim: the aim point when set, else the enemy's own position.
    engine::Vector3 AimPoint() const;

    // Once only; the platform hears of it at once.
    virtual void Kill();
    // The player has reached this enemy's platform.
    virtual void Activate();
    // The level failed: stop and wait.
    virtual void Deactivate();
};

} // namespace LevelGame::Enemies
