/*
 * Small factories that template builders combine: materials, child entities, mesh parts, one-shot
 * particle bursts and prefab registration. Parts and tubes are made through the same child helper,
 * so their positions and angles are local to the parent. The muzzle flash is likewise a burst on a
 * new child, which leaves the muzzle entity itself untouched.
 */
#include "content/levels/ArmouryParts.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace content::levels::armoury {

using engine::Color;
using engine::Vector3;

MaterialPtr Paint(Color color, const std::string& name) { return engine::Material::Create(color, name); }

MaterialPtr Glow(Color color, const std::string& name, float strength) {
    auto material = engine::Material::Create(color, name);
    // Emission is the base colour scaled, so the hue stays the same: a red of 0.5 at strength 0.8
    // emits 0.4.
    material->SetEmission(Color(color.r * strength, color.g * strength, color.b * strength));
    return material;
}

MaterialPtr Unlit(Color color, const std::string& name) {
    auto material = engine::Material::Create(color, name);
    material->SetUnlit(true);
    return material;
}

engine::Entity& Child(engine::Entity& parent, const std::string& name, Vector3 position, Vector3 euler) {
    engine::Entity& child = parent.world().CreateEntity(name, &parent.transform());
    child.transform().SetLocalPosition(position);
    child.transform().SetLocalEulerAngles(euler);
    return child;
}

engine::Entity& Part(engine::Entity& parent, const std::string& name, const engine::Mesh& mesh, const MaterialPtr& material,
                     Vector3 position, Vector3 euler) {
    engine::Entity& part = Child(parent, name, position, euler);
    part.AddComponent<engine::MeshRenderer>(mesh, material);
    return part;
}

engine::Entity& Tube(engine::Entity& parent, const std::string& name, float radius, float length, const MaterialPtr& material,
                     Vector3 start, int segments) {
    // The mesh is placed by its centre, so half the length is added to `start`: a tube 0.4 long
    // from z 0.1 is centred at 0.3 and ends at 0.5.
    return Part(parent, name, engine::Mesh::Cylinder(radius, length, segments), material, start + Vector3(0, 0, length / 2),
                Vector3(90, 0, 0));
}

engine::ParticleSystem& AddBurst(engine::Entity& entity, const Burst& burst, bool playOnAwake) {
    auto& system = entity.AddComponent<engine::ParticleSystem>();
    system.SetStartColor(burst.Color);
    system.SetStartSpeed(burst.Speed);
    system.SetStartLifetime(burst.Lifetime);
    system.SetStartSize(burst.Size);
    system.SetConeAngle(burst.Cone);
    system.SetGravityModifier(burst.Gravity);
    // With no steady emission, the particles come from the burst alone.
    system.SetEmissionRate(0.0f);
    system.SetBurstCount(burst.Count);
    // Leaves room for three bursts at once, so replaying before the last one has faded still shows
    // a full puff: 7 particles allow 21.
    system.SetMaxParticles(burst.Count * 3);
    system.SetLooping(false);
    system.SetDuration(burst.Lifetime);
    system.SetPlayOnAwake(playOnAwake);
    return system;
}

engine::ParticleSystem& AddMuzzleFlash(engine::Entity& muzzle, Color color, float scale) {
    // One system, so a weapon has one thing to play per muzzle: a short hot puff thrown forwards.
    engine::Entity& flash = Child(muzzle, "MuzzleFlash", Vector3::zero);
    // `scale` changes speed and size but not count, lifetime or cone, so a scale of 2 throws the
    // same 7 particles at 5.2 and 0.48 large. It does not play on awake, so creating a weapon
    // shows no flash.
    return AddBurst(flash, {.Color = color, .Count = 7, .Speed = 2.6f * scale, .Lifetime = 0.08f, .Size = 0.24f * scale,
                            .Cone = 18.0f}, false);
}

void RegisterTemplate(const std::string& path, void (*build)(engine::Entity&)) {
    engine::Prefab prefab;
    prefab.Path  = path;
    // Without a slash, npos + 1 wraps to 0 and the whole path becomes the name. Members not set
    // here keep the prefab's defaults.
    prefab.Name  = path.substr(path.find_last_of('/') + 1);
    prefab.Build = build;
    engine::Resources::RegisterPrefab(std::move(prefab));
}

} // namespace content::levels::armoury
