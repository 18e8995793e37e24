// The body pieces of the level enemy templates: the looks on the puppet's parts, the detachable limbs with
// their loose copies, the head with its fragments and accessories, and the breakable helmets.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/PuppetBuilder.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {
class Entity;
class MeshRenderer;
} // namespace engine

namespace LevelGame::Enemies {
class BreakingHead;
class Enemy;
class HedshotsRewarded;
} // namespace LevelGame::Enemies

namespace content::levels::enemy_parts {

// Seconds a torn-off limb or a head fragment lies about before it goes.
constexpr float DebrisSeconds = 6.0f;

struct Palette {
    std::shared_ptr<engine::Material> Shirt, Skin, Pants, Accent, Eyes, Dead;
};

// What every piece of one enemy needs.
struct Body {
    engine::Entity&                               Root;
    engine::PuppetDimensions                      Size;
    Palette                                       Colors;
    LevelGame::Enemies::Enemy&                    Owner;
    engine::Puppet&                               Puppet;
    std::vector<engine::Ref<engine::MeshRenderer>> Looks; // painted grey at death
};

engine::Entity&       Part(engine::Entity& root, engine::HumanPart part);
engine::MeshRenderer& Look(engine::Entity& parent, const std::string& name, const engine::Mesh& mesh,
                           const std::shared_ptr<engine::Material>& material, const engine::Vector3& position = {},
                           const engine::Quaternion& rotation = engine::Quaternion::identity);

// Pelvis and torso: their looks and hit receivers.
void BuildTrunk(Body& body);
// The four limbs: each comes off whole at its first hit, leaving its loose copy to fly.
void BuildLimbs(Body& body);
// The head with its face and the world's accessory (`style`); it bursts into fragments on a lethal shot.
LevelGame::Enemies::BreakingHead& BuildHead(Body& body, const std::string& style);
// A helmet of the style over the head, taking the first bullet that reaches the head.
void BuildHelmet(Body& body, const std::string& style);
// The health bar, kept `above` units over the point `over` while the enemy is awake (a boss's is longer).
void BuildHealthBar(Body& body, engine::Entity& over, float above, bool boss);
// The head-shot reward text shown where the head was.
LevelGame::Enemies::HedshotsRewarded& BuildHeadshotReward(Body& body, engine::Entity& head);

} // namespace content::levels::enemy_parts
