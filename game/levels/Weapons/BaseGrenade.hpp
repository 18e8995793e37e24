// What the sticky and the contact grenade share: the fuse that runs from creation, and the burst into a
// ring of pooled bullets from its spawn points, after which the grenade is gone.
#pragma once
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/routines/Routine.hpp"

namespace engine {
class Collider;
class Rigidbody;
class TrailRenderer;
} // namespace engine

namespace LevelGame::Weapons {

class BaseGrenade : public engine::Component {
public:
    static constexpr float BurstForce = 300.0f;
    static constexpr float BurstPush  = 50.0f;

    std::vector<engine::Ref<engine::Entity>> spawnPoints; // their up axes give the burst directions
    float                                    explosionTime = 1.0f;
    float                                    damage        = 0.25f; // of each burst bullet
    std::vector<engine::AudioClipPtr>        explosionSounds;
    engine::Ref<engine::TrailRenderer>       trailRenderer;

protected:
    engine::Ref<engine::Rigidbody> _rb;
    engine::Transform*             _tr = nullptr;
    engine::Ref<engine::Collider>  _collider;

private:
    engine::RoutineHandle _fuse;
    bool                  _exploded = false;

protected:
    void Awake() override;
    virtual engine::Collider* FindCollider() const = 0;

public:
    engine::Rigidbody* Rb() const { return _rb.Get(); }
    engine::Transform* Tr() const { return _tr; }
    bool               HasExploded() const { return _exploded; }

    // Template wiring: the burst points are the children whose names start with `prefix`, in name order.
    void FindSpawnPoints(const char* prefix);

protected:
    void StopFuse();
    void Explosion();

private:
    engine::Routine Fuse();
    void            Tumble();
};

} // namespace LevelGame::Weapons
