/*
 * Slides the model between its built local z and a place distansZ behind it; both ends are worked
 * out from the position Awake records.
 */
#include "game/levels/Environment/PortalsModel.hpp"

#include "engine/core/Entity.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/levels/GameEvents.hpp"

namespace LevelGame::Environment {

void PortalsModel::Awake() {
    _tr       = &transform();
    // Recorded before the model is hidden, or the hidden place would count as the shown one: built
    // at z 2 with distansZ 1, it waits at 1 and slides to 2.
    _position = _tr->localPosition();
    _tr->SetLocalPosition(_position - engine::Vector3(0.0f, 0.0f, distansZ));
}

void PortalsModel::OnEnable() { GameEvents::AllEnemyDead.Subscribe(this, &PortalsModel::OnEnemyDead); }

void PortalsModel::OnDisable() { GameEvents::AllEnemyDead.Unsubscribe(this, &PortalsModel::OnEnemyDead); }

void PortalsModel::OnEnemyDead() { MoveModels(_position.z); }

void PortalsModel::MoveModel() { MoveModels(_position.z - distansZ); }

void PortalsModel::MoveModels(float endValueZ) {
    engine::Tweens::Sequence().Append(engine::DOLocalMoveZ(*_tr, endValueZ, duration).SetEase(mode));
}

} // namespace LevelGame::Environment
