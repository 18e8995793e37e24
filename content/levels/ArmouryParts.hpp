// Small builders shared by the level game's weapon, projectile, effect and trap templates.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Prefab.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {
class Entity;
class ParticleSystem;
} // namespace engine

namespace content::levels::armoury {

using MaterialPtr = std::shared_ptr<engine::Material>;

MaterialPtr Paint(engine::Color color, const std::string& name);
// Lit, with its own light added: reads as a glowing part under any sun.
MaterialPtr Glow(engine::Color color, const std::string& name, float strength = 0.8f);
MaterialPtr Unlit(engine::Color color, const std::string& name);

engine::Entity& Child(engine::Entity& parent, const std::string& name, engine::Vector3 position,
                      engine::Vector3 euler = engine::Vector3::zero);
engine::Entity& Part(engine::Entity& parent, const std::string& name, const engine::Mesh& mesh, const MaterialPtr& material,
                     engine::Vector3 position, engine::Vector3 euler = engine::Vector3::zero);
// A cylinder lying along +z from `start` (cylinders stand along y).
engine::Entity& Tube(engine::Entity& parent, const std::string& name, float radius, float length, const MaterialPtr& material,
                     engine::Vector3 start, int segments = 20);

// One layer of an effect: every particle leaves at the same speed, so effects stack a few layers.
struct Burst {
    engine::Color Color    = engine::Color::white;
    int           Count    = 12;
    float         Speed    = 4.0f;
    float         Lifetime = 0.4f;
    float         Size     = 0.15f;
    float         Cone     = 180.0f;
    float         Gravity  = 0.0f;
};
// A one-shot burst on `entity`, played when it is created or by the caller, or left waiting.
engine::ParticleSystem& AddBurst(engine::Entity& entity, const Burst& burst, bool playOnAwake);

// A muzzle flash under `muzzle`, pointing out of it; the weapon plays it on each shot.
engine::ParticleSystem& AddMuzzleFlash(engine::Entity& muzzle, engine::Color color, float scale = 1.0f);

void RegisterTemplate(const std::string& path, void (*build)(engine::Entity&));

} // namespace content::levels::armoury
