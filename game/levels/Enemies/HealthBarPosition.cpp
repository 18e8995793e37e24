/*
 * Keeps the bar at its target point, turned along the line from the player, and fades its images
 * out on request. SetPlayer has to be called before Update can act, even with a null player: the
 * bar then follows its target without turning.
 */
#include "game/levels/Enemies/HealthBarPosition.hpp"

#include "engine/core/Entity.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/tween/GraphicTweens.hpp"
#include "engine/ui/Image.hpp"

namespace LevelGame::Enemies {

void HealthBarPosition::SetPlayer(engine::Entity* player) {
    _player.Reset(player);
    _tr = &transform();
    _go = &entity();
}

void HealthBarPosition::Update() {
    const engine::Entity* target = targetPosition.Get();
    if (!_run || !_tr || !target) return;
    // A positive offset lowers the bar: a target at height 3 with an offset of 0.5 puts it at 2.5.
    const engine::Vector3 position = target->transform().position() - engine::Vector3(0.0f, positionOffsetY, 0.0f);
    _tr->SetPosition(position);
    const engine::Entity* player = _player.Get();
    if (!player) return;
    _direction = position - player->transform().position();
    if (_direction.sqrMagnitude() > 1e-8f) _tr->SetRotation(engine::Quaternion::LookRotation(_direction));
}

void HealthBarPosition::HideWithAnimation() {
    engine::Entity* own = &entity();
    for (const auto& entry : imageList)
        if (engine::Image* image = entry.Get())
            engine::DOFade(*image, 0.0f, hideDuration).OnComplete([own] { own->SetActive(false); });
}

} // namespace LevelGame::Enemies
