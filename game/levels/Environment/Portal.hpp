// A portal of a cluster's last level. Once the portals are active, the first bullet that hits one
// chooses its world: the stored world changes, the last path is extended through the portal, the
// transition effect appears, and every portal stops listening.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/levels/LevelModes.hpp"

namespace LevelGame {
class MovementPath;
}

namespace LevelGame::Environment {

class PortalsModel;

class Portal : public engine::Component {
public:
    static constexpr const char* BulletTag = "Bullet";

    LevelModes                               mod = LevelModes::Default; // the world it leads to
    std::vector<engine::Ref<engine::Entity>> movePoints;                // run points through the portal
    engine::Transform*                       pointParent = nullptr;
    engine::Ref<MovementPath>                movementPath;
    std::string                              transitionPortalTemplate; // prefab path of the effect; none when empty
    engine::Ref<PortalsModel>                model;

private:
    engine::Ref<engine::Entity> _portal;
    bool                        _activ = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

public:
    bool            IsActive() const { return _activ; }
    engine::Entity* TransitionEffect() const { return _portal.Get(); }

    void ChangeMode();
    void Activate();
    void Deacctivate();

private:
    void Hit(const engine::Entity& other);
};

} // namespace LevelGame::Environment
