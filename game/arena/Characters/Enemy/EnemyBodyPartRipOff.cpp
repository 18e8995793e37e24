/*
 * Swaps a limb on the body for a loose copy, once. RipOff reports the loss to the observer, which
 * may change the gait, then collapses the bones, releases the copy and deactivates its own entity.
 */
#include "game/arena/Characters/Enemy/EnemyBodyPartRipOff.hpp"

#include "engine/physics/Rigidbody.hpp"
#include "game/arena/Characters/Enemy/EnemyBodyPartsObserver.hpp"

namespace Characters::Enemy {

void EnemyBodyPartRipOff::SetParts(BodyPart bodyPartType, engine::Entity& bodyPart, std::vector<engine::Transform*> bones,
                                   engine::Rigidbody& bodyPartRigidbody, EnemyBodyPartsObserver& bodyPartsObserver) {
    _bodyPartType = bodyPartType;
    _bodyPart.Reset(&bodyPart);
    _bones.clear();
    for (engine::Transform* bone : bones) _bones.emplace_back(&bone->entity());
    _bodyPartRigidbody.Reset(&bodyPartRigidbody);
    _bodyPartsObserver.Reset(&bodyPartsObserver);
}

void EnemyBodyPartRipOff::RipOff(engine::Vector3 force) {
    if (_isDetached) return;
    if (EnemyBodyPartsObserver* observer = _bodyPartsObserver.Get()) observer->PartDetached(_bodyPartType);

    // Scaled to zero, the bones draw the skin around them into a point, which hides the limb
    // without touching the mesh.
    for (const auto& each : _bones)
        if (engine::Entity* bone = each.Get()) bone->transform().SetLocalScale(engine::Vector3::zero);

    if (engine::Entity* limb = _bodyPart.Get()) {
        limb->SetActive(true);
        // A free object of the scene, so that switching this part off below leaves it flying.
        limb->transform().SetParent(nullptr, true);
        // An impulse of 30 on the part gives the loose limb 3 in the same direction.
        if (engine::Rigidbody* body = _bodyPartRigidbody.Get()) body->AddForce(force * ForceMultiplier, engine::ForceMode::Impulse);
    }

    _isDetached = true;
    entity().SetActive(false);
}

} // namespace Characters::Enemy
