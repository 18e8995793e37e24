// The level game's projectiles: the pooled bullet and the three grenades. Looks, bodies and colliders
// only; what they do on a hit is the weapon code's.
#include <string>

#include "content/levels/ArmouryParts.hpp"
#include "content/levels/ArmouryTemplates.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace content::levels {

namespace {

using armoury::Part;
using engine::Color;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;

// The burst force is fixed, so the bullet's mass sets how fast a grenade's bullets fly (300 × step /
// mass: 40 units per second at 0.15).
struct ProjectileTuning {
    float BulletMass   = 0.15f;
    // Sizes both the collider and the visible sphere, so what is seen and what hits stay the same
    // when it is tuned.
    float BulletRadius = 0.09f;
    float TrailTime    = 0.14f;
    // BuildBullet doubles this: 0.12 gives a trail 0.24 wide at the bullet, a little more than the
    // slug's own 0.18 across. The grenades' trails do not use it.
    float TrailWidth   = 0.12f;
    float GrenadeMass  = 1.0f;
};
ENGINE_JSON_RECORD(ProjectileTuning, BulletMass, BulletRadius, TrailTime, TrailWidth, GrenadeMass)

constexpr const char* TuningPath = "Tuning/Levels/Projectiles";

// Adds no collider: each builder attaches its own shape to the same entity.
engine::Rigidbody& Body(engine::Entity& root, float mass, bool gravity) {
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    body.SetUseGravity(gravity);
    // At 40 units per second and the 0.02 second step behind that figure, a bullet moves 0.8 units
    // a step, over four times its width. Checked only at the end of each step, it could pass
    // through a thin collider.
    body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    return body;
}

engine::TrailRenderer& Trail(engine::Entity& root, float time, float width, Color color) {
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    trail.SetTime(time);
    // The trail tapers to nothing while its colour fades to zero alpha. The end keeps the start's
    // red, green and blue, so the tail turns transparent without shifting in hue.
    trail.SetWidths(width, 0.0f);
    trail.SetStartColor(color);
    trail.SetEndColor(Color(color.r, color.g, color.b, 0.0f));
    trail.SetMinVertexDistance(0.05f);
    return trail;
}

// A white-hot slug: the colour scheme each pooled copy draws tints its trail.
void BuildBullet(engine::Entity& root) {
    const auto tuning = engine::Resources::Load<ProjectileTuning>(TuningPath);
    root.SetTag(BulletTag);
    // Without gravity the bullet keeps a straight line; the grenades turn it on and fly in an arc.
    auto& body = Body(root, tuning.BulletMass, false);
    // A glancing contact may change the bullet's course but cannot set it spinning.
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    root.AddComponent<engine::SphereCollider>(tuning.BulletRadius);
    auto core = armoury::Unlit(Color(1.0f, 0.98f, 0.9f), "LevelBulletCore");
    root.AddComponent<engine::MeshRenderer>(Mesh::Sphere(tuning.BulletRadius, 12), core).SetCastShadows(false);
    // The trail starts white so that a tint laid over it later shows its own colour.
    Trail(root, tuning.TrailTime, tuning.TrailWidth * 2.0f, Color::white);
}

// Eight outward-facing points round the middle, for the bullets of the burst.
void SpawnRing(engine::Entity& root, float radius) {
    // The points share a full turn evenly: with eight of them they stand 45 degrees apart, point 0
    // on +z and point 2 a quarter turn on. The index ends each name, so every point can be found
    // by prefix and number.
    for (int i = 0; i < GrenadeSpawnPoints; ++i) {
        const Quaternion turn = Quaternion::Euler(0.0f, 360.0f * static_cast<float>(i) / GrenadeSpawnPoints, 0.0f);
        const Vector3    out  = turn * Vector3::forward;
        engine::Entity&  point = armoury::Child(root, SpawnPointPrefix + std::to_string(i), out * radius);
        // It is the point's up axis that faces outward, not its forward axis. Code that launches
        // from these points has to read up, or the burst loses its ring shape.
        point.transform().SetLocalRotation(Quaternion::FromToRotation(Vector3::up, out));
    }
}

// What the three grenades have in common. They carry the same tag as the bullet, so code that
// tests only the tag treats them alike. The collider is left to each builder, as the shapes
// differ.
void Grenade(engine::Entity& root, float mass, Color smoke) {
    root.SetTag(BulletTag);
    Body(root, mass, true);
    Trail(root, 0.3f, 0.14f, smoke);
}

// Sticky: a spiked shell with a glowing glue nose, fired nose first along +z.
void BuildCapsuleBullet(engine::Entity& root) {
    const auto tuning = engine::Resources::Load<ProjectileTuning>(TuningPath);
    Grenade(root, tuning.GrenadeMass, Color(0.85f, 1.0f, 0.6f, 0.7f));
    // Direction 2 lays the capsule along z, the line of flight. The shell mesh stands along y and
    // needs the 90 degree turn about x to match it.
    root.AddComponent<engine::CapsuleCollider>(0.075f, 0.26f, 2);
    const auto shell = armoury::Paint(Color(0.5f, 0.52f, 0.3f), "CapsuleBulletShell");
    const auto glue  = armoury::Glow(Color(0.6f, 1.0f, 0.3f), "CapsuleBulletGlue", 0.7f);
    const auto metal = armoury::Paint(Color(0.27f, 0.29f, 0.34f), "CapsuleBulletMetal");
    Part(root, "Shell", Mesh::Capsule(0.07f, 0.24f), shell, Vector3::zero, Vector3(90, 0, 0));
    Part(root, "Glue", Mesh::Sphere(0.06f), glue, Vector3(0, 0, 0.1f));
    Part(root, "Band", Mesh::Cylinder(0.074f, 0.04f), metal, Vector3(0, 0, -0.03f), Vector3(90, 0, 0));
    // One turn about z both places a spike and aims it. For i = 1, the offset (0, 0.085, 0.03)
    // becomes (-0.085, 0, 0.03) and the cone, turned by the same 90 degrees, points away from the
    // shell.
    for (int i = 0; i < 4; ++i)
        Part(root, "Spike", Mesh::Cone(0.018f, 0.06f, 8), metal, Quaternion::Euler(0, 0, 90.0f * static_cast<float>(i)) * Vector3(0, 0.085f, 0.03f),
             Vector3(0, 0, 90.0f * static_cast<float>(i)));
    SpawnRing(root, 0.1f);
}

// Contact: a stubby launcher round with a red impact fuse.
void BuildGrenadeBullet(engine::Entity& root) {
    const auto tuning = engine::Resources::Load<ProjectileTuning>(TuningPath);
    Grenade(root, tuning.GrenadeMass, Color(1.0f, 0.85f, 0.6f, 0.7f));
    // The box reaches 0.11 forward, while the fuse ends at 0.085 + 0.055 = 0.14: the red tip is
    // for show and touches things slightly before the collider does.
    root.AddComponent<engine::BoxCollider>(Vector3(0.15f, 0.15f, 0.22f));
    Part(root, "Shell", Mesh::Cylinder(0.07f, 0.18f), armoury::Paint(Color(0.22f, 0.34f, 0.2f), "GrenadeBulletShell"),
         Vector3(0, 0, -0.01f), Vector3(90, 0, 0));
    Part(root, "Band", Mesh::Cylinder(0.073f, 0.03f), armoury::Paint(Color(1.0f, 0.8f, 0.15f), "GrenadeBulletBand"), Vector3(0, 0, 0.04f),
         Vector3(90, 0, 0));
    Part(root, "Fuse", Mesh::Sphere(0.055f), armoury::Glow(Color(1.0f, 0.25f, 0.15f), "GrenadeBulletFuse", 0.8f), Vector3(0, 0, 0.085f));
    SpawnRing(root, 0.1f);
}

// Contact: the thrown grenade, as the weapon shows it in the hand.
void BuildHandGrenadeBullet(engine::Entity& root) {
    const auto tuning = engine::Resources::Load<ProjectileTuning>(TuningPath);
    Grenade(root, tuning.GrenadeMass, Color(0.7f, 1.0f, 0.5f, 0.6f));
    root.AddComponent<engine::BoxCollider>(Vector3(0.24f, 0.34f, 0.24f));
    const auto green = armoury::Paint(Color(0.3f, 0.5f, 0.22f), "HandGrenadeBody");
    const auto groove = armoury::Glow(Color(0.55f, 1.0f, 0.35f), "HandGrenadeBulletGroove", 0.6f);
    Part(root, "Body", Mesh::Capsule(0.12f, 0.3f), green, Vector3::zero);
    // Three rings at heights -0.07, 0 and 0.07. Each tube is centred at 0.118, just under the
    // body's 0.12 radius, so about 0.009 of it stands out at the middle.
    for (int i = -1; i <= 1; ++i)
        Part(root, "Groove", Mesh::Torus(0.118f, 0.011f, 20), groove, Vector3(0, 0.07f * static_cast<float>(i), 0));
    Part(root, "FuseHead", Mesh::Cylinder(0.05f, 0.06f), armoury::Paint(Color(0.27f, 0.29f, 0.34f), "HandGrenadeFuse"), Vector3(0, 0.17f, 0));
    // A wider ring than the other grenades' 0.1, to start the burst outside this thicker body.
    SpawnRing(root, 0.13f);
}

} // namespace

void RegisterBulletTemplates() {
    // The bullet stands for all four: they are registered together, so finding it means an earlier
    // call has done the work and a repeat changes nothing.
    if (engine::Resources::HasPrefab(BulletTemplate)) return;
    armoury::RegisterTemplate(BulletTemplate, BuildBullet);
    armoury::RegisterTemplate(CapsuleBulletTemplate, BuildCapsuleBullet);
    armoury::RegisterTemplate(GrenadeBulletTemplate, BuildGrenadeBullet);
    armoury::RegisterTemplate(HandGrenadeBulletTemplate, BuildHandGrenadeBullet);
}

} // namespace content::levels
