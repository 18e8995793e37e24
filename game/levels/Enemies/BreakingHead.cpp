/*
 * Bursts the head in two steps: BreakHead keeps the shot's direction and starts a routine that
 * waits `time` seconds before it calls Break. Break may also be called directly, and then pushes
 * the fragments along whatever direction is stored. `_broken` turns true only at the burst, so
 * IsBroken stays false during the wait.
 */
#include "game/levels/Enemies/BreakingHead.hpp"

#include "engine/core/Entity.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/levels/Enemies/HedshotsRewarded.hpp"
#include "game/levels/Enemies/LoosePieces.hpp"

namespace LevelGame::Enemies {

void BreakingHead::BreakHead(const engine::Vector3& direction) {
    _direction = direction;
    StartRoutine(BreakLater());
}

engine::Routine BreakingHead::BreakLater() {
    co_await engine::WaitForSeconds{time};
    Break();
}

void BreakingHead::Break() {
    // One head, one burst: a second lethal shot cannot scatter fragments that already flew.
    if (_broken) return;
    _broken = true;
    for (const auto& bone : bones)
        if (engine::Entity* b = bone.Get()) b->transform().SetLocalScale(engine::Vector3::zero);
    if (HedshotsRewarded* reward = hedshotsRewarded.Get()) reward->RewardedDisplay();
    engine::Transform*    loosePieces = LoosePiecesParent(*this);
    const engine::Entity* point       = explosionPoint.Get();
    const engine::Vector3 centre      = point ? point->transform().position() : transform().position();
    for (const auto& part : headParts) {
        engine::Rigidbody* fragment = part.Get();
        if (!fragment) continue;
        fragment->entity().SetActive(true);
        fragment->transform().SetParent(loosePieces, true);
        fragment->AddExplosionForce(explosionForce, centre, radius);
        // Added to the blast from the centre: with a unit direction and the default kickbackForce,
        // a push of 25 along the shot.
        fragment->AddForce(_direction * kickbackForce, engine::ForceMode::Force);
    }
}

} // namespace LevelGame::Enemies
