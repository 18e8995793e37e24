#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Bounds.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace engine {
class Entity;
} // namespace engine

// The small tools every world's scenery, platforms, decorations and portals are built with.
namespace content::levels::kit {

using engine::Color;
using engine::Entity;
using engine::Mesh;
using engine::Vector3;

// Entities tagged so are solid scenery: the follow camera keeps out of them and paths keep clear.
inline constexpr const char* SolidTag = "SceneryBlock";

// Materials by colour and glow, so that a variant's many parts share a few and batch well.
class Paints {
    std::map<std::tuple<float, float, float, float, float, float, float>, std::shared_ptr<engine::Material>> _made;

public:
    const std::shared_ptr<engine::Material>& Matte(Color color);
    // A surface that shines by itself: its colour plus emission of `glow` × colour.
    const std::shared_ptr<engine::Material>& Glowing(Color color, float glow = 1.0f);
    // A see-through surface (alpha below 1), unlit when it glows.
    const std::shared_ptr<engine::Material>& Clear(Color color, float alpha, float glow = 0.0f);
};

// A repeatable stream of numbers, so that every sky variant of a world has the same layout.
class Dice {
    std::uint32_t _state;

public:
    explicit Dice(std::uint32_t seed) : _state(seed ? seed : 1u) {}
    float Range(float from, float to);
    int   Int(int from, int to); // both ends included
    bool  Chance(float probability) { return Range(0.0f, 1.0f) < probability; }
    template <class T> const T& Pick(const std::vector<T>& items) { return items[static_cast<std::size_t>(Int(0, static_cast<int>(items.size()) - 1))]; }
};

Entity& Group(Entity& parent, const std::string& name, Vector3 position = Vector3::zero, Vector3 euler = Vector3::zero);
engine::MeshRenderer& Piece(Entity& parent, const std::string& name, Mesh mesh, const std::shared_ptr<engine::Material>& material,
                            Vector3 position, Vector3 euler = Vector3::zero, Vector3 scale = Vector3(1, 1, 1));
// A box that counts as solid scenery.
engine::MeshRenderer& Block(Entity& parent, const std::string& name, Vector3 size, const std::shared_ptr<engine::Material>& material,
                            Vector3 position, Vector3 euler = Vector3::zero);

// Colours under a sky: darker with dusk (towards a moonlit blue), so lamps and neon stand out.
Color Dusky(Color color, float dusk);
Color Mix(Color a, Color b, float t);

// World boxes of every active solid block under `root`.
std::vector<engine::Bounds> SolidBounds(const Entity& root);

} // namespace content::levels::kit
