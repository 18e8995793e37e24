// The level game's traps as templates: looks, colliders, bodies and sounds, with the parts their code
// moves named (see ArmouryTemplates.hpp). Each root stands on the platform's top; the player comes from -z.
#include <cmath>
#include <string>
#include <string_view>

#include "content/levels/ArmouryParts.hpp"
#include "content/levels/ArmouryTemplates.hpp"
#include "content/levels/LevelsContent.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/levels/Managers/SoundClips.hpp"

namespace content::levels {

namespace {

using armoury::Child;
using armoury::MaterialPtr;
using armoury::Part;
using engine::Color;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;
namespace Clips = LevelGame::Managers::SoundClips;

const Color Hazard(1.0f, 0.8f, 0.1f), Soot(0.13f, 0.13f, 0.15f), Iron(0.4f, 0.43f, 0.48f), Rust(0.62f, 0.3f, 0.16f);
const Color Timber(0.55f, 0.36f, 0.2f), RopeColor(0.86f, 0.72f, 0.46f), Blade(0.85f, 0.88f, 0.92f);

void Sound(engine::Entity& entity, std::string_view clip) {
    entity.AddComponent<engine::AudioSource>().SetClip(engine::AudioClips::Find(clip));
}

engine::Rigidbody& Kinematic(engine::Entity& entity) {
    auto& body = entity.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    return body;
}

// A solid box that bullets hit and enemies bump into.
engine::Entity& Block(engine::Entity& parent, const std::string& name, Vector3 size, const MaterialPtr& material, Vector3 position,
                      Vector3 euler = Vector3::zero) {
    engine::Entity& block = Part(parent, name, Mesh::Box(size), material, position, euler);
    block.AddComponent<engine::BoxCollider>(size);
    return block;
}

engine::AnimatorController BarrelAnimations() {
    engine::AnimatorController controller;
    controller.Parameters = {{"explosion", engine::AnimatorParameterType::Trigger}};
    engine::AnimatorLayer layer;
    layer.States = {{"Idle", 1.0f, true}, {"Explode", 0.25f, false}};
    engine::AnimatorTransition burst;
    burst.From       = std::string(engine::AnimatorTransition::AnyState);
    burst.To         = "Explode";
    burst.Conditions = {engine::AnimatorCondition::Trigger("explosion")};
    layer.Transitions = {burst};
    controller.Layers = {layer};
    return controller;
}

// A red fuel drum with a hazard band on a stand. The drum is the `bottom` the barrel hides when it bursts
// (the animator moves nothing here), so only the scorched stand is left for the moments until it goes.
void BuildBarrel(engine::Entity& root) {
    constexpr float Radius = 0.42f, Height = 1.2f;
    // The drum's collider rides the root's body, so a shot reaches the barrel on the root and the
    // collider goes with the drum.
    Kinematic(root);
    Sound(root, Clips::Explosion);
    const auto red = armoury::Paint(Color(0.86f, 0.16f, 0.12f), "BarrelRed");
    const auto rim = armoury::Paint(Color(0.5f, 0.08f, 0.07f), "BarrelRim");
    const auto band = armoury::Glow(Hazard, "BarrelBand", 0.25f), soot = armoury::Paint(Soot, "BarrelSoot");

    engine::Entity& model = Child(root, TrapParts::BarrelModel, Vector3::zero);
    model.AddComponent<engine::Animator>(BarrelAnimations());
    Part(model, "Stand", Mesh::Cylinder(0.44f, 0.06f), soot, Vector3(0, 0.03f, 0));
    Part(model, "StandRim", Mesh::Torus(0.44f, 0.03f, 28), rim, Vector3(0, 0.06f, 0));

    engine::Entity& drum = Child(model, TrapParts::Bottom, Vector3::zero);
    drum.AddComponent<engine::CapsuleCollider>(Radius, Height, 1, Vector3(0, Height / 2, 0));
    Part(drum, "Drum", Mesh::Cylinder(0.4f, 1.08f), red, Vector3(0, 0.62f, 0));
    for (float y : {0.12f, 0.62f, 1.14f}) Part(drum, "Rim", Mesh::Torus(0.405f, 0.03f, 28), rim, Vector3(0, y, 0));
    Part(drum, "Band", Mesh::Cylinder(0.407f, 0.22f), band, Vector3(0, 0.86f, 0));
    Part(drum, "Lid", Mesh::Cylinder(0.36f, 0.03f), rim, Vector3(0, 1.165f, 0));
    Part(drum, "Cap", Mesh::Cylinder(0.07f, 0.06f), soot, Vector3(0.18f, 1.19f, 0.05f));
    // A flame sign on the band, towards the player.
    Part(drum, "Sign", Mesh::Box(Vector3(0.14f, 0.14f, 0.02f)), soot, Vector3(0, 0.86f, -0.41f), Vector3(0, 0, 45));
    Part(drum, "SignFlame", Mesh::Cone(0.04f, 0.09f, 8), band, Vector3(0, 0.85f, -0.425f));

    Child(root, TrapParts::ExplosionPosition, Vector3(0, 0.6f, 0));
    Child(root, TrapParts::PaintSplashPoint, Vector3(0, 0.0f, 0));
}

// Two timber posts and a taut rope between them, with an iron girder lying on the rope. Shooting the
// rope drops the girder on whatever is under it (2.5 units of headroom).
void BuildBeamTrap(engine::Entity& root) {
    constexpr float Span = 3.4f, RopeY = 2.5f;
    const auto timber = armoury::Paint(Timber, "BeamTrapTimber"), rope = armoury::Paint(RopeColor, "BeamTrapRope");
    const auto iron = armoury::Paint(Rust, "BeamTrapIron"), rivet = armoury::Paint(Iron, "BeamTrapRivet");
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * Span / 2;
        Block(root, side < 0 ? "PostLeft" : "PostRight", Vector3(0.24f, 2.9f, 0.24f), timber, Vector3(x, 1.45f, 0));
        Part(root, "PostFoot", Mesh::Box(Vector3(0.44f, 0.1f, 0.44f)), timber, Vector3(x, 0.05f, 0));
        Part(root, "Knot", Mesh::Torus(0.15f, 0.04f, 16), rope, Vector3(x, RopeY, 0));
        Part(root, "PostCap", Mesh::Cone(0.2f, 0.22f, 4), timber, Vector3(x, 3.01f, 0), Vector3(0, 45, 0));
    }
    engine::Entity& ropeEntity = Child(root, TrapParts::Rope, Vector3(0, RopeY, 0));
    ropeEntity.AddComponent<engine::BoxCollider>(Vector3(Span - 0.24f, 0.12f, 0.14f));
    Part(ropeEntity, "Strand", Mesh::Cylinder(0.055f, Span - 0.2f, 10), rope, Vector3::zero, Vector3(0, 0, 90));

    engine::Entity& beam = Child(root, TrapParts::IronBeam, Vector3(0, RopeY + 0.06f + 0.15f, 0));
    auto& body = beam.AddComponent<engine::Rigidbody>();
    body.SetMass(40.0f);
    beam.AddComponent<engine::BoxCollider>(Vector3(2.6f, 0.3f, 0.3f));
    Part(beam, "TopFlange", Mesh::Box(Vector3(2.6f, 0.05f, 0.3f)), iron, Vector3(0, 0.125f, 0));
    Part(beam, "BottomFlange", Mesh::Box(Vector3(2.6f, 0.05f, 0.3f)), iron, Vector3(0, -0.125f, 0));
    Part(beam, "Web", Mesh::Box(Vector3(2.6f, 0.22f, 0.07f)), iron, Vector3::zero);
    for (int i = 0; i < 6; ++i)
        Part(beam, "Rivet", Mesh::Sphere(0.025f, 8), rivet, Vector3(-1.1f + 0.44f * static_cast<float>(i), 0, -0.045f));
}

// An iron girder standing on its end, free to fall: a shot near its top topples it over whatever stands
// beside it, and it kills even lying still.
void BuildIronBeam(engine::Entity& root) {
    constexpr float Height = 3.0f;
    const auto iron = armoury::Paint(Rust, "IronBeamIron"), rivet = armoury::Paint(Iron, "IronBeamRivet");
    Part(root, "Plinth", Mesh::Box(Vector3(0.6f, 0.04f, 0.6f)), armoury::Glow(Hazard, "IronBeamHazard", 0.25f), Vector3(0, 0.02f, 0));
    engine::Entity& beam = Child(root, TrapParts::IronBeam, Vector3(0, Height / 2 + 0.04f, 0));
    beam.AddComponent<engine::Rigidbody>().SetMass(10.0f);
    beam.AddComponent<engine::BoxCollider>(Vector3(0.36f, Height, 0.36f));
    for (float side : {-1.0f, 1.0f}) Part(beam, "Flange", Mesh::Box(Vector3(0.36f, Height, 0.05f)), iron, Vector3(0, 0, side * 0.155f));
    Part(beam, "Web", Mesh::Box(Vector3(0.07f, Height, 0.28f)), iron, Vector3::zero);
    for (int i = 0; i < 5; ++i)
        for (float side : {-1.0f, 1.0f})
            Part(beam, "Rivet", Mesh::Sphere(0.025f, 8), rivet, Vector3(0.12f * side, -1.2f + 0.6f * static_cast<float>(i), -0.185f));
}

// Two long blades on a hub, spun on a pedestal that rises out of the floor.
void BuildScytheTrap(engine::Entity& root) {
    const auto steel = armoury::Paint(Iron, "ScytheSteel"), soot = armoury::Paint(Soot, "ScytheSoot");
    const auto edge = armoury::Glow(Blade, "ScytheEdge", 0.2f), hub = armoury::Glow(Color(0.9f, 0.15f, 0.12f), "ScytheHub", 0.5f);
    Sound(root, Clips::Blade);
    engine::Entity& base = Child(root, "Base", Vector3::zero);
    Part(base, "Hatch", Mesh::Cylinder(0.55f, 0.08f), soot, Vector3(0, 0.04f, 0));
    Part(base, "HatchRing", Mesh::Torus(0.55f, 0.04f, 28), armoury::Glow(Hazard, "ScytheHazard", 0.25f), Vector3(0, 0.08f, 0));
    auto& column = Part(base, "Column", Mesh::Cylinder(0.12f, 0.95f), steel, Vector3(0, 0.5f, 0));
    column.AddComponent<engine::CapsuleCollider>(0.12f, 0.95f);

    engine::Entity& scythe = Child(root, TrapParts::Scythe, Vector3(0, 1.0f, 0));
    Kinematic(scythe);
    Part(scythe, "Hub", Mesh::Sphere(0.17f), hub, Vector3::zero);
    Part(scythe, "Cap", Mesh::Cone(0.1f, 0.16f, 12), soot, Vector3(0, 0.2f, 0));
    for (float side : {1.0f, -1.0f}) {
        const std::string name = side > 0 ? "BladeA" : "BladeB";
        // An arm out along x and a curved edge swept back against the spin, ending in a point.
        engine::Entity& arm = Block(scythe, name, Vector3(1.1f, 0.08f, 0.14f), soot, Vector3(side * 0.65f, 0, 0));
        Part(arm, "Edge0", Mesh::Box(Vector3(0.55f, 0.04f, 0.24f)), edge, Vector3(side * 0.45f, 0, side * -0.14f), Vector3(0, 30, 0));
        Part(arm, "Edge1", Mesh::Box(Vector3(0.45f, 0.04f, 0.2f)), edge, Vector3(side * 0.65f, 0, side * -0.42f), Vector3(0, 65, 0));
        Part(arm, "Point", Mesh::Cone(0.08f, 0.3f, 6), edge, Vector3(side * 0.72f, 0, side * -0.68f), Vector3(side * -90, 0, 0));
        auto& sweep = Child(arm, "EdgeCollider", Vector3(side * 0.5f, 0, side * -0.3f), Vector3(0, 45, 0));
        sweep.AddComponent<engine::BoxCollider>(Vector3(0.7f, 0.06f, 0.2f));
    }
}

// A studded timber wall that slides 2.6 units out of its stone housing along its -z, spikes first.
void BuildSpikedWall(engine::Entity& root) {
    const auto stone = armoury::Paint(Color(0.5f, 0.5f, 0.54f), "SpikedWallStone");
    const auto frame = armoury::Paint(Soot, "SpikedWallFrame"), timber = armoury::Paint(Color(0.46f, 0.28f, 0.15f), "SpikedWallTimber");
    const auto spike = armoury::Paint(Blade, "SpikedWallSpike"), tip = armoury::Glow(Color(0.85f, 0.1f, 0.1f), "SpikedWallTip", 0.4f);
    engine::Entity& housing = Block(root, "Housing", Vector3(2.5f, 1.9f, 0.6f), stone, Vector3(0, 0.95f, 0.35f));
    Part(housing, "Lintel", Mesh::Box(Vector3(2.6f, 0.14f, 0.66f)), frame, Vector3(0, 0.95f, 0));
    Part(housing, "Stripe", Mesh::Box(Vector3(2.52f, 0.12f, 0.62f)), armoury::Glow(Hazard, "SpikedWallHazard", 0.25f), Vector3(0, -0.7f, 0));

    engine::Entity& wall = Child(root, TrapParts::Wall, Vector3(0, 0, 0));
    Kinematic(wall);
    Sound(wall, Clips::Blade);
    auto& plate = Part(wall, "Plate", Mesh::Box(Vector3(2.2f, 1.6f, 0.14f)), timber, Vector3(0, 0.85f, -0.02f));
    plate.AddComponent<engine::BoxCollider>(Vector3(2.2f, 1.6f, 0.14f));
    for (float y : {0.25f, 1.45f}) Part(wall, "Strap", Mesh::Box(Vector3(2.22f, 0.1f, 0.16f)), frame, Vector3(0, y, -0.02f));
    auto& points = Child(wall, "Spikes", Vector3(0, 0.85f, -0.28f));
    points.AddComponent<engine::BoxCollider>(Vector3(2.1f, 1.4f, 0.36f));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col) {
            const Vector3 at(-0.84f + 0.42f * static_cast<float>(col), 0.45f - 0.45f * static_cast<float>(row), 0);
            Part(points, "Spike", Mesh::Cone(0.08f, 0.34f, 10), spike, at, Vector3(-90, 0, 0));
            Part(points, "Tip", Mesh::Cone(0.03f, 0.08f, 8), tip, at + Vector3(0, 0, -0.15f), Vector3(-90, 0, 0));
        }
}

// A hazard-striped plate on a coiled spring, squashed flat until it fires.
void BuildSpringTrap(engine::Entity& root) {
    const auto soot = armoury::Paint(Soot, "SpringTrapSoot"), hazard = armoury::Glow(Hazard, "SpringTrapHazard", 0.2f);
    const auto coil = armoury::Paint(Color(0.75f, 0.78f, 0.84f), "SpringTrapCoil");
    for (float side : {-1.0f, 1.0f}) {
        Part(root, "FrameX", Mesh::Box(Vector3(0.12f, 0.1f, 1.84f)), soot, Vector3(side * 0.86f, 0.05f, 0));
        Part(root, "FrameZ", Mesh::Box(Vector3(1.84f, 0.1f, 0.12f)), soot, Vector3(0, 0.05f, side * 0.86f));
    }
    engine::Entity& spring = Child(root, TrapParts::Spring, Vector3(0, 0.02f, 0));
    spring.transform().SetLocalScale(Vector3(1, 0.01f, 1));
    for (int i = 0; i < 7; ++i) Part(spring, "Coil", Mesh::Torus(0.42f, 0.045f, 24), coil, Vector3(0, 0.07f + 0.14f * static_cast<float>(i), 0));
    Part(spring, "Core", Mesh::Cylinder(0.1f, 1.0f), soot, Vector3(0, 0.5f, 0));

    engine::Entity& plate = Child(root, TrapParts::Plate, Vector3(0, 0.12f, 0));
    Kinematic(plate);
    Sound(plate, Clips::Spring);
    plate.AddComponent<engine::BoxCollider>(Vector3(1.56f, 0.16f, 1.56f));
    Part(plate, "Board", Mesh::Box(Vector3(1.56f, 0.12f, 1.56f)), soot, Vector3::zero);
    Part(plate, "Top", Mesh::Box(Vector3(1.4f, 0.02f, 1.4f)), hazard, Vector3(0, 0.07f, 0));
    // Diagonal stripes, each cut to stay inside the 1.4 top.
    for (int i = 0; i < 4; ++i) {
        const float offset = -0.42f + 0.28f * static_cast<float>(i);
        const float length = 1.98f - 2.0f * std::fabs(offset) - 0.16f;
        Part(plate, "Stripe", Mesh::Box(Vector3(0.12f, 0.022f, length)), soot, Vector3(offset * 0.7071f, 0.075f, -offset * 0.7071f),
             Vector3(0, 45, 0));
    }
    Part(plate, "Rim", Mesh::Box(Vector3(1.6f, 0.04f, 1.6f)), hazard, Vector3(0, -0.07f, 0));
}

// A bullseye on a post; shooting it sinks it into the floor and slides out the spiked wall beside it,
// which sweeps across the middle of the platform from the right.
void BuildTarget(engine::Entity& root) {
    const auto white = armoury::Paint(Color(0.96f, 0.96f, 0.94f), "TargetWhite");
    const auto red = armoury::Glow(Color(0.9f, 0.12f, 0.12f), "TargetRed", 0.25f), soot = armoury::Paint(Soot, "TargetSoot");
    engine::Entity& target = Child(root, TrapParts::Target, Vector3(-2.1f, 0, -0.5f));
    Kinematic(target); // the board's collider rides it, so a shot's notice reaches the target
    Part(target, "Post", Mesh::Cylinder(0.06f, 1.1f), soot, Vector3(0, 0.55f, 0));
    Part(target, "Foot", Mesh::Box(Vector3(0.5f, 0.06f, 0.5f)), soot, Vector3(0, 0.03f, 0));
    engine::Entity& board = Child(target, "Board", Vector3(0, 1.45f, 0), Vector3(-90, 0, 0));
    board.AddComponent<engine::BoxCollider>(Vector3(0.96f, 0.1f, 0.96f));
    const float radii[] = {0.48f, 0.38f, 0.28f, 0.18f, 0.08f};
    for (int i = 0; i < 5; ++i)
        Part(board, "Ring", Mesh::Cylinder(radii[i], 0.06f + 0.012f * static_cast<float>(i), 32), i % 2 ? white : red, Vector3::zero);

    engine::Entity& wall = Child(root, "SpikedWall", Vector3(2.45f, 0, 1.5f), Vector3(0, 90, 0));
    BuildSpikedWall(wall);
}

} // namespace

void RegisterTrapTemplates() {
    if (engine::Resources::HasPrefab(BarrelTrap)) return;
    RegisterSounds();
    armoury::RegisterTemplate(BarrelTrap, BuildBarrel);
    armoury::RegisterTemplate(BeamTrapTemplate, BuildBeamTrap);
    armoury::RegisterTemplate(IronBeamTemplate, BuildIronBeam);
    armoury::RegisterTemplate(ScytheTrapTemplate, BuildScytheTrap);
    armoury::RegisterTemplate(SpikedWallTemplate, BuildSpikedWall);
    armoury::RegisterTemplate(SpringTrapTemplate, BuildSpringTrap);
    armoury::RegisterTemplate(TargetTemplate, BuildTarget);
}

} // namespace content::levels
