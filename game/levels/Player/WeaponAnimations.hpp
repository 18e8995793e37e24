// The path follower's hold on the weapon controller. A player with no weapon equipped yet has none: the
// calls then do nothing, and the controller is looked for again at the next call.
#pragma once
#include "engine/core/Ref.hpp"
#include "game/levels/Player/IWeaponAnimations.hpp"

namespace engine {
class Entity;
}

namespace LevelGame::Player {

class WeaponAnimations {
    engine::Ref<IWeaponAnimations> _controller;

public:
    void Find(const engine::Entity& owner);
    void MoveAnimation(const engine::Entity& owner);
    void StopAnimation(const engine::Entity& owner);

private:
    IWeaponAnimations* Current(const engine::Entity& owner);
};

} // namespace LevelGame::Player
