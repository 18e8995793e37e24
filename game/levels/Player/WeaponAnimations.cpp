#include "game/levels/Player/WeaponAnimations.hpp"

#include "engine/core/Entity.hpp"
#include "game/levels/Player/IWeaponAnimations.hpp"

namespace LevelGame::Player {

void WeaponAnimations::Find(const engine::Entity& owner) {
    _animations = owner.GetComponentInChildren<IWeaponAnimations>(true);
    _controller = dynamic_cast<engine::Component*>(_animations);
    if (!_controller) _animations = nullptr;
}

IWeaponAnimations* WeaponAnimations::Current(const engine::Entity& owner) {
    if (!_controller) Find(owner);
    return _controller ? _animations : nullptr;
}

void WeaponAnimations::MoveAnimation(const engine::Entity& owner) {
    if (IWeaponAnimations* animations = Current(owner)) animations->MoveAnimation();
}

void WeaponAnimations::StopAnimation(const engine::Entity& owner) {
    if (IWeaponAnimations* animations = Current(owner)) animations->StopAnimation();
}

} // namespace LevelGame::Player
