// The level game's pooled bullet: a weapon takes it from the pool "Bullet", pushes it once and physics
// flies it. It hurts the enemy body part it hits and goes back to the pool at its first collision or
// after one flight time.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "game/levels/Configs/Weapons/BulletsDataConfig.hpp"
#include "game/levels/Utility/IPooledObject.hpp"

namespace engine {
class Material;
class Rigidbody;
class TrailRenderer;
} // namespace engine

namespace LevelGame::Weapons {

class Bullet : public engine::Component, public IPooledObject {
public:
    static constexpr const char* PoolTag = "Bullet";

    std::shared_ptr<const Configs::Weapons::BulletsDataConfig> bulletsDataConfig;
    std::string                        hitColorEffect;      // prefab path, from the scheme
    std::string                        wallsHitColorEffect; // prefab path, from the scheme
    engine::Ref<engine::TrailRenderer> trailRenderer;
    std::shared_ptr<engine::Material>  material;

private:
    float _timer = 0.0f;

public:
    float destroyTime = 3.0f; // one flight

private:
    engine::Ref<engine::Entity> _player;
    float                       _offset = 0.6f;

public:
    engine::Ref<engine::Rigidbody> rb;
    engine::Transform*             tr = nullptr;

private:
    float           _damage    = 1.0f;
    float           _pushForce = 50.0f;
    engine::Entity* _go        = nullptr;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

public:
    void OnObjectCreate() override;
    void OnObjectSpawn() override;

    void  SetBulletParameters(float damageCount, float pushForce);
    float Damage() const { return _damage; }
    float PushForce() const { return _pushForce; }
    float FlightTime() const { return _timer; }

private:
    void ReturnToPool();
    void ShowHitEffect(const std::string& prefabPath, bool onEnemy, const engine::Vector3& point);
};

} // namespace LevelGame::Weapons
