/*
 * Forwards move and stop calls to a weapon controller found through the owner's children and
 * cached in _controller. Both calls go through Current, which searches only while the cache is
 * empty; Find searches again even when it is filled.
 */
#include "game/levels/Player/WeaponAnimations.hpp"

#include "engine/core/Entity.hpp"

namespace LevelGame::Player {

void WeaponAnimations::Find(const engine::Entity& owner) { _controller = owner.GetComponentInChildren<IWeaponAnimations>(true); }

IWeaponAnimations* WeaponAnimations::Current(const engine::Entity& owner) {
    if (!_controller) Find(owner);
    return _controller.Get();
}

void WeaponAnimations::MoveAnimation(const engine::Entity& owner) {
    if (IWeaponAnimations* animations = Current(owner)) animations->MoveAnimation();
}

void WeaponAnimations::StopAnimation(const engine::Entity& owner) {
    if (IWeaponAnimations* animations = Current(owner)) animations->StopAnimation();
}

} // namespace LevelGame::Player
