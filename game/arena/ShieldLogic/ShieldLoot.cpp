/*
 * Awake looks up the behaviour provider, enabling starts one hop towards the player, and a trigger
 * contact hands over the shield. The pick-up then destroys its own entity, so each one serves
 * once.
 */
#include "game/arena/ShieldLogic/ShieldLoot.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/arena/Services/AllServices.hpp"
#include "game/arena/Services/BehavioursProvider/IBehaviourProvider.hpp"
#include "game/arena/ShieldLogic/ShieldToggler.hpp"

namespace ShieldLogic {

// The jump distance is a fraction of the way to the player, not a length: 0 hops on the spot, 1
// lands on the player's x and z.
void ShieldLoot::SetParts(std::string effectTemplate, float jumpDistance) {
    _effectTemplate = std::move(effectTemplate);
    _jumpDistance   = jumpDistance;
}

void ShieldLoot::Awake() {
    _behaviourProvider = Services::AllServices::Container().Single<Services::BehavioursProvider::IBehaviourProvider>();
}

// Towards where the player stands now, at the loot's own height.
void ShieldLoot::OnEnable() {
    engine::Transform* player = _behaviourProvider ? _behaviourProvider->PlayerTransform() : nullptr;
    // Without a provider or a player the loot stays where it appeared and can still be picked up.
    if (!player) return;
    const engine::Vector3 own    = transform().position();
    const engine::Vector3 target = player->position();
    // With a fraction of 0.5, loot at x 2 and a player at x 10 give a landing x of 6.
    const engine::Vector3 end(own.x + _jumpDistance * (target.x - own.x), own.y, own.z + _jumpDistance * (target.z - own.z));
    engine::DOJump(transform(), end, JumpHeight, 1, JumpSeconds).SetEase(engine::Ease::Linear);
}

void ShieldLoot::OnTriggerEnter(engine::Collider& other) {
    // A second contact after the pick-up must not show the shield or spawn the effect again.
    if (_isPickedUp) return;
    ShieldToggler* shield = other.entity().GetComponentInChildren<ShieldToggler>(true);
    if (!shield) return;
    _isPickedUp = true;
    engine::World& world = entity().world();
    if (!_effectTemplate.empty())
        world.Instantiate(engine::Resources::GetPrefab(_effectTemplate), transform().position(), engine::Quaternion::identity);
    shield->Show();
    world.Destroy(entity());
}

} // namespace ShieldLogic
