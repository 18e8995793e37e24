/*
 * Breaks a helmet apart, either on a bullet's collision or by a direct call to Break: the whole
 * stops following its wearer, moves to the level's platforms and hands over to its pieces, which
 * become free bodies.
 */
#include "game/levels/Enemies/Helmet.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/tween/DestroyAfterDelay.hpp"
#include "game/levels/Enemies/LoosePieces.hpp"
#include "game/levels/Enemies/RepeatPart.hpp"

namespace LevelGame::Enemies {

void Helmet::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.Entity || !collision.Entity->CompareTag("Bullet")) return;
    engine::Log::Info("triger");
    Break();
}

void Helmet::Break() {
    // Further hits or calls change nothing, as the pieces are already loose.
    if (_isBreak) return;
    _isBreak = true;
    // Worn by following the head: it stops following once it falls apart.
    if (auto* follow = GetComponent<RepeatPart>()) follow->SetEnabled(false);
    transform().SetParent(LoosePiecesParent(*this), true);
    // Left on, it would remain as a solid shell among the falling pieces.
    if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
    for (const auto& piece : rbList) {
        engine::Rigidbody* body = piece.Get();
        if (!body) continue;
        // The collider comes on before the body starts to move, so the piece can land on things
        // from its first step.
        if (auto* collider = body->GetComponent<engine::Collider>()) collider->SetEnabled(true);
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }
    // A template may have the pieces cleared away after a while.
    if (auto* removal = GetComponent<engine::DestroyAfterDelay>()) removal->SetEnabled(true);
}

} // namespace LevelGame::Enemies
