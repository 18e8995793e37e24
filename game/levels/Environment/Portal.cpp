/*
 * Turns a bullet's hit into a change of world. A portal ignores hits until the ActivatePortals
 * event arms it; an armed one that is hit sets its mode as the current one, updates the path,
 * moves the model and places the transition effect. It ends by raising PortalChosed, which disarms
 * the enabled portals, this one among them.
 */
#include "game/levels/Environment/Portal.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/Environment/PortalsModel.hpp"
#include "game/levels/GameEvents.hpp"
#include "game/levels/MovementPath.hpp"
#include "game/levels/Platform.hpp"

namespace LevelGame::Environment {

// References that are already set are kept. The path is looked for first because pointParent falls
// back on its transform.
void Portal::Awake() {
    if (!movementPath)
        if (Platform* platform = GetComponentInParent<Platform>())
            movementPath = platform->GetComponentInChildren<MovementPath>(true);
    if (!pointParent)
        if (MovementPath* path = movementPath.Get()) pointParent = &path->transform();
}

// An event raised while the portal is disabled passes it by, so it must be enabled before
// ActivatePortals is raised to be armed.
void Portal::OnEnable() {
    GameEvents::ActivatePortals.Subscribe(this, &Portal::Activate);
    GameEvents::PortalChosed.Subscribe(this, &Portal::Deacctivate);
}

void Portal::OnDisable() {
    GameEvents::ActivatePortals.Unsubscribe(this, &Portal::Activate);
    GameEvents::PortalChosed.Unsubscribe(this, &Portal::Deacctivate);
}

void Portal::OnDestroy() {
    // Null when no effect was placed or it has already gone.
    if (engine::Entity* effect = _portal.Get()) effect->world().Destroy(*effect);
}

void Portal::Activate() { _activ = true; }

void Portal::Deacctivate() { _activ = false; }

void Portal::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.Entity) Hit(*collision.Entity);
}

void Portal::OnTriggerEnter(engine::Collider& other) { Hit(other.entity()); }

// Solid and trigger contacts both end here, so the portal works with either kind of collider.
void Portal::Hit(const engine::Entity& other) {
    if (!_activ || !other.CompareTag(BulletTag)) return;
    ChangeMode();
}

void Portal::ChangeMode() {
    engine::Log::Info("mode = " + std::string(LevelModesName(mod)));
    // Set before PortalChosed is raised, so that its listeners already read the new world.
    Data::GameValues::SetCurrentMode(mod);
    if (MovementPath* path = movementPath.Get()) path->UpdatePath(movePoints);
    if (PortalsModel* portalModel = model.Get()) portalModel->MoveModel();
    // The effect belongs to the scene, not to the level, and goes with the portal.
    if (!transitionPortalTemplate.empty() && engine::Resources::HasPrefab(transitionPortalTemplate))
        _portal = entity().world().Instantiate(engine::Resources::GetPrefab(transitionPortalTemplate),
                                               transform().position(), transform().rotation());
    GameEvents::PortalChosed.Raise();
}

} // namespace LevelGame::Environment
