/*
 * Builds the capsule enemy as a prefab and keeps its colour in step with its state. The builder
 * wires the renderer and the aim point into the component; each state change then calls the base
 * class first and repaints last, because the colour is picked from the inherited flags.
 */
#include "content/levels/CapsuleEnemy.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/math/Quaternion.hpp"

namespace content::levels {

namespace {

using engine::Color;
using engine::Vector3;

constexpr float Radius = 0.35f;
constexpr float Height = 1.8f;

const Color WaitingColor(0.55f, 0.30f, 0.26f);
const Color AwakeColor(0.86f, 0.20f, 0.16f);
const Color DeadColor(0.40f, 0.40f, 0.42f);

void Build(engine::Entity& root) {
    engine::World& world = root.world();
    auto& enemy = root.AddComponent<CapsuleEnemy>();

    engine::Entity& body = world.CreateEntity("Body", &root.transform());
    // Lifted by half its height, 0.9, so that the capsule stands on the root's origin instead of
    // being sunk into the ground.
    body.transform().SetLocalPosition(Vector3(0, Height / 2, 0));
    enemy.Body = body.AddComponent<engine::MeshRenderer>(engine::Mesh::Capsule(Radius, Height),
                                                         engine::Material::Create(WaitingColor, "CapsuleEnemy"));
    body.AddComponent<engine::CapsuleCollider>(Radius, Height);

    engine::Entity& aim = world.CreateEntity("TruePosition", &root.transform());
    aim.transform().SetLocalPosition(Vector3(0, Height * 0.72f, 0));
    enemy.TruePosition = aim;
}

} // namespace

void CapsuleEnemy::Kill() {
    // A second kill would turn the body another 90 degrees from where it lies.
    if (_isDead) return;
    Enemy::Kill();
    _isActive = false;
    // Falls backwards, away from the player it faced.
    transform().SetLocalRotation(transform().localRotation() * engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    Paint();
}

void CapsuleEnemy::Activate() {
    if (_isDead) return;
    Enemy::Activate();
    Paint();
}

void CapsuleEnemy::Deactivate() {
    Enemy::Deactivate();
    Paint();
}

void CapsuleEnemy::Paint() {
    engine::MeshRenderer* body = Body.Get();
    if (!body) return;
    // Death is tested first, so deactivating a dead enemy leaves it grey.
    body->material().SetColor(_isDead ? DeadColor : _isActive ? AwakeColor : WaitingColor);
}

void RegisterCapsuleEnemy() {
    engine::Prefab prefab;
    prefab.Path  = CapsuleEnemyPath;
    prefab.Name  = "CapsuleEnemy";
    prefab.Build = Build;
    engine::Resources::RegisterPrefab(std::move(prefab));
}

} // namespace content::levels
