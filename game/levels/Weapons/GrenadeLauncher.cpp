/*
 * Creates a copy of a grenade template at a weapon's muzzle and pushes it, checking the template
 * before the copy is made and the copy before the push. Either failure logs a warning and returns
 * null instead of a grenade.
 */
#include "game/levels/Weapons/GrenadeLauncher.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/levels/Weapons/BaseGrenade.hpp"

namespace LevelGame::Weapons {

BaseGrenade* LaunchGrenade(const std::string& grenadeTemplate, engine::Entity& muzzle, bool takeMuzzleRotation,
                           const engine::Vector3& force) {
    if (!engine::Resources::HasPrefab(grenadeTemplate)) {
        engine::Log::Warning("No grenade template \"" + grenadeTemplate + "\": the shot is skipped");
        return nullptr;
    }
    const engine::Prefab& prefab   = engine::Resources::GetPrefab(grenadeTemplate);
    const engine::Transform& point = muzzle.transform();
    // With takeMuzzleRotation off, the grenade keeps the rotation set in its prefab.
    engine::Entity& copy = muzzle.world().Instantiate(prefab, point.position(),
                                                      takeMuzzleRotation ? point.rotation() : prefab.LocalRotation);
    auto* grenade = copy.GetComponent<BaseGrenade>();
    // A registered template can still lack a grenade or its body, which shows only on the copy;
    // the copy is destroyed so that no stray object stays at the muzzle.
    if (!grenade || !grenade->Rb()) {
        engine::Log::Warning("The grenade template \"" + grenadeTemplate + "\" has no grenade with a body: the shot is skipped");
        muzzle.world().Destroy(copy);
        return nullptr;
    }
    grenade->Rb()->AddForce(force, engine::ForceMode::Force);
    return grenade;
}

} // namespace LevelGame::Weapons
