/*
 * Tears one limb off a level enemy: the enemy is told, the limb's bones are shrunk away, and a
 * loose piece is shown and thrown in its place. RipOff works with the entity, transform and Enemy
 * that Awake stored, so Awake must have run first.
 */
#include "game/levels/Enemies/BodyPartsRipOff.hpp"

#include "engine/core/Entity.hpp"
#include "engine/physics/PuppetJointBreaker.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/levels/Enemies/Enemy.hpp"
#include "game/levels/Enemies/LoosePieces.hpp"

namespace LevelGame::Enemies {

namespace {
constexpr float LimbThrow = 10.0f;
}

void BodyPartsRipOff::Awake() {
    _go    = &entity();
    _tr    = &transform();
    _enemy = GetComponentInParent<Enemy>();
    if (engine::Entity* loose = bodyPart.Get()) bodyPartMesh = loose->GetComponentInChildren<engine::MeshRenderer>(true);
}

std::string BodyPartsRipOff::PartName() const {
    switch (bodyParts) {
    case BodyParts::RightHand: return "RightHand";
    case BodyParts::LeftHand: return "LeftHand";
    case BodyParts::RightLeg: return "RightLeg";
    case BodyParts::LeftLeg: return "LeftLeg";
    }
    return {};
}

void BodyPartsRipOff::RipOff(const engine::Vector3& direction, float /*power*/) {
    Enemy* enemy = _enemy.Get();
    // A limb comes off once: a second hit stops here, before the enemy is told again. So does a
    // hit on an inactive enemy.
    if (_isRipedOff || !enemy || !enemy->IsActive()) return;
    enemy->RipedOffPart(bodyParts);
    // The limb's muscles leave the puppet, so that it gets up without it.
    if (auto* notifier = GetComponent<engine::PuppetJointBreaker>()) notifier->BreakJoint();
    engine::Transform* loosePieces = LoosePiecesParent(*this);
    _tr->SetParent(loosePieces, true);
    // Scaling a bone to zero draws the skin attached to it into a point, which hides the limb
    // without changing the mesh.
    for (const auto& bone : bones)
        if (engine::Entity* b = bone.Get()) b->transform().SetLocalScale(engine::Vector3::zero);
    if (engine::Entity* loose = bodyPart.Get()) {
        loose->SetActive(true);
        loose->transform().SetParent(loosePieces, true);
        _isRipedOff = true;
        // The impulse grows with the length of `direction`: a unit vector gives 10. The power
        // argument has no part in it.
        if (auto* body = loose->GetComponent<engine::Rigidbody>()) body->AddForce(direction * LimbThrow, engine::ForceMode::Impulse);
    }
    // Also covers a limb that has no loose piece, where the block above is skipped.
    _isRipedOff = true;
    _go->SetActive(false);
}

} // namespace LevelGame::Enemies
