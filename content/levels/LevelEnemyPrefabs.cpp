/*
 * Turns tuned enemy kinds into prefabs that build a complete enemy from puppet parts, shared
 * materials and game components. Registration stores a builder under each path; when it runs, the
 * kind is looked up by name in the tuning data and the enemy is put together on the given root.
 * The puppet comes first, because the components, looks and aim point are all attached to its
 * parts. Materials are shared by the enemies of a kind, and a single animator controller serves
 * them all.
 */
#include "content/levels/LevelEnemyPrefabs.hpp"

#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/levels/EnemyParts.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/PuppetRest.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PuppetBuilder.hpp"
#include "engine/physics/PuppetRig.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/storage/Json.hpp"
#include "game/levels/Enemies/Boss.hpp"
#include "game/levels/Enemies/BreakingHead.hpp"
#include "game/levels/Enemies/HedshotsRewarded.hpp"
#include "game/levels/Enemies/ColoringAtDeath.hpp"
#include "game/levels/Enemies/CommonEnemy.hpp"
#include "game/levels/Enemies/EnemyAnimation.hpp"
#include "game/levels/Enemies/EnemyAnimations.hpp"
#include "game/levels/Enemies/EnemyMovement.hpp"
#include "game/levels/Enemies/EnemyPose.hpp"
#include "game/levels/Enemies/PuppetController.hpp"
#include "game/levels/Enemies/States/EnemyStateMachine.hpp"

namespace content::levels {

namespace {

using engine::Color;
using engine::Entity;
using engine::HumanPart;
using engine::Vector3;
namespace Enemies = LevelGame::Enemies;

// One enemy kind, as the designer tunes it.
struct LevelEnemyKind {
    // Must equal the end of the prefab path after LevelEnemiesPrefix, such as "CommonFutureSmall";
    // LoadKind compares it exactly.
    std::string          Name;
    std::string          World;
    bool                 Boss           = false;
    float                Health         = 10.0f;
    float                Speed          = 1.0f;
    float                RotationSpeed  = 3.0f;
    float                CannotFallTime = 1.0f;
    // Multiplies the body's dimensions, the lying height, the health bar's gap and the amount of
    // the poses. Mass is left alone.
    float                Scale          = 1.0f;
    // Used as given, so a kind with a larger Scale grows heavier only if its Mass is raised too.
    float                Mass           = 60.0f;
    std::array<float, 3> Shirt{0.5f, 0.5f, 0.5f};
    std::array<float, 3> Skin{0.9f, 0.72f, 0.56f};
    std::array<float, 3> Pants{0.2f, 0.2f, 0.3f};
    std::array<float, 3> Accent{0.1f, 0.1f, 0.1f};
    // Passed on to the head and helmet builders. "Visor" and "Antenna" also give the kind glowing
    // eyes in its accent colour.
    std::string          Style;
    bool                 Helmet = false;
};
ENGINE_JSON_RECORD(LevelEnemyKind, Name, World, Boss, Health, Speed, RotationSpeed, CannotFallTime, Scale, Mass, Shirt, Skin,
                   Pants, Accent, Style, Helmet)

struct LevelEnemyKinds {
    std::vector<LevelEnemyKind> Kinds;
};
ENGINE_JSON_RECORD(LevelEnemyKinds, Kinds)

constexpr const char* TuningPath = "Tuning/LevelEnemies";

// Returns a copy of the first kind with this name, so a later duplicate is never reached. An
// unknown name throws.
LevelEnemyKind LoadKind(const std::string& name) {
    for (const LevelEnemyKind& kind : engine::Resources::LoadShared<LevelEnemyKinds>(TuningPath).Kinds)
        if (kind.Name == name) return kind;
    throw std::out_of_range("Level enemy kind \"" + name + "\" is not in \"" + TuningPath + "\"");
}

Color ToColor(const std::array<float, 3>& rgb) { return Color(rgb[0], rgb[1], rgb[2]); }

// Materials shared by every enemy of one kind, and the one grey of the dead.
const enemy_parts::Palette& PaletteOf(const LevelEnemyKind& kind) {
    // Filled on a kind's first build and kept for the rest of the run, so colours changed in the
    // tuning after that do not reach the kind. Map entries do not move, which keeps the returned
    // references good.
    static std::map<std::string, enemy_parts::Palette> palettes;
    if (auto it = palettes.find(kind.Name); it != palettes.end()) return it->second;
    static const auto dead = engine::Material::Create(Color(0.42f, 0.42f, 0.44f), "LevelEnemyDead");
    static const auto eyes = [] {
        auto material = engine::Material::Create(Color(1.0f, 0.95f, 0.85f), "LevelEnemyEyes");
        material->SetEmission(Color(0.25f, 0.22f, 0.18f));
        return material;
    }();
    // The values are matched by position, so their order must follow the fields of Palette.
    enemy_parts::Palette palette{engine::Material::Create(ToColor(kind.Shirt), kind.Name + "Shirt"),
                                 engine::Material::Create(ToColor(kind.Skin), kind.Name + "Skin"),
                                 engine::Material::Create(ToColor(kind.Pants), kind.Name + "Pants"),
                                 engine::Material::Create(ToColor(kind.Accent), kind.Name + "Accent"), eyes, dead};
    // These styles get an eye material of their own. Setting the glow on the common one would
    // change the eyes of every other kind, since they share it.
    if (kind.Style == "Visor" || kind.Style == "Antenna") {
        palette.Eyes = engine::Material::Create(ToColor(kind.Accent), kind.Name + "Glow");
        // The glow is the accent at four fifths: an accent channel of 0.5 gives an emission of
        // 0.4.
        palette.Eyes->SetEmission(ToColor(kind.Accent) * 0.8f);
    }
    return palettes.emplace(kind.Name, std::move(palette)).first->second;
}

void NameLayers() {
    // Only a layer without a name is named. That makes the call harmless to repeat for each enemy
    // built, and a name set elsewhere is kept.
    if (engine::Layers::LayerToName(LevelEnemyLayer).empty()) engine::Layers::SetName(LevelEnemyLayer, "LevelEnemy");
    if (engine::Layers::LayerToName(LevelDebrisLayer).empty()) engine::Layers::SetName(LevelDebrisLayer, "LevelDebris");
    if (engine::Layers::LayerToName(LevelTargetLayer).empty()) engine::Layers::SetName(LevelTargetLayer, "LevelTarget");
}

// Wait, walk (one state: its gait follows "Legs"), the head-shot recoil and the two ways up, each reached by
// its trigger; a get-up ends in the walk.
engine::AnimatorController BuildController() {
    using engine::AnimatorCondition;
    using engine::AnimatorParameterType;
    using A = Enemies::EnemyAnimations;
    engine::AnimatorController controller;
    // The triggers carry the names of the states they lead to, except WalkNoLegs, which has no
    // state of its own and leads to Walk. A new trigger needs both an entry here and a transition
    // below.
    controller.Parameters = {{A::Wait, AnimatorParameterType::Trigger},       {A::Walk, AnimatorParameterType::Trigger},
                             {A::Headshot, AnimatorParameterType::Trigger},   {A::GettingUp, AnimatorParameterType::Trigger},
                             {A::StandUp, AnimatorParameterType::Trigger},    {A::WalkNoLegs, AnimatorParameterType::Trigger},
                             {"Legs", AnimatorParameterType::Float, false, 3.0f}};
    engine::AnimatorLayer layer;
    layer.DefaultState = A::Wait;
    layer.States       = {{A::Wait, 2.4f},           {A::Walk, 1.1f},           {A::Headshot, 0.5f, false},
                          {A::GettingUp, 1.6f, false}, {A::StandUp, 1.6f, false}};
    const std::string any(engine::AnimatorTransition::AnyState);
    auto& t = layer.Transitions;
    t.push_back({any, A::Wait, {AnimatorCondition::Trigger(A::Wait)}});
    t.push_back({any, A::Walk, {AnimatorCondition::Trigger(A::Walk)}});
    t.push_back({any, A::Walk, {AnimatorCondition::Trigger(A::WalkNoLegs)}, false, 1.0f, true});
    t.push_back({any, A::Headshot, {AnimatorCondition::Trigger(A::Headshot)}, false, 1.0f, true});
    t.push_back({any, A::GettingUp, {AnimatorCondition::Trigger(A::GettingUp)}, false, 1.0f, true});
    t.push_back({any, A::StandUp, {AnimatorCondition::Trigger(A::StandUp)}, false, 1.0f, true});
    // The empty condition lists mean that no trigger is needed to leave a get-up.
    t.push_back({A::GettingUp, A::Walk, {}, true, 1.0f});
    t.push_back({A::StandUp, A::Walk, {}, true, 1.0f});
    controller.Layers = {layer};
    return controller;
}

// The new poses' amount is the body's size against the standard humanoid.
std::vector<engine::PoseBinding> PoseBindings(float size) {
    using engine::PoseMotion;
    using A = Enemies::EnemyAnimations;
    // Walk is the one state of the controller without a binding here.
    return {{A::Wait, PoseMotion::Wait, size},
            {A::Headshot, PoseMotion::HeadShotRecoil, size},
            {A::GettingUp, PoseMotion::GetUpFaceDown, size},
            {A::StandUp, PoseMotion::GetUpFaceUp, size}};
}

// Scales the standard humanoid evenly, then thickens some parts on top of that. With Scale 1.5 the
// torso is 1.5 times as high but 1.5 * 1.1 = 1.65 times as wide, and the head's radius is 1.5 *
// 1.3 = 1.95 times the standard. The limbs gain radius but no extra length.
engine::PuppetDimensions Dimensions(const LevelEnemyKind& kind) {
    engine::PuppetDimensions d;
    const float s = kind.Scale;
    // Goes through pointers so that the fields of d themselves change. A dimension left out of
    // this list would stay at standard size on scaled enemies.
    for (float* size : {&d.PelvisWidth, &d.PelvisHeight, &d.BodyDepth, &d.TorsoWidth, &d.TorsoHeight, &d.HeadRadius,
                        &d.UpperArmLength, &d.LowerArmLength, &d.ArmRadius, &d.UpperLegLength, &d.LowerLegLength, &d.LegRadius})
        *size *= s;
    // Chunkier than the standard humanoid: a big head and stout limbs read well on a phone.
    d.HeadRadius *= 1.3f;
    d.ArmRadius  *= 1.4f;
    d.LegRadius  *= 1.25f;
    d.TorsoWidth *= 1.1f;
    d.BodyDepth  *= 1.25f;
    d.Mass  = kind.Mass;
    d.Layer = LevelEnemyLayer;
    return d;
}

engine::HumanoidRig Rig(Entity& root) { return engine::PuppetRig(root); }

Enemies::CommonEnemy& AddEnemy(Entity& root, const LevelEnemyKind& kind) {
    // Both branches come out as a CommonEnemy reference, so the rest of the build wires a boss and
    // a common enemy in the same way.
    Enemies::CommonEnemy& enemy = kind.Boss ? root.AddComponent<Enemies::Boss>() : root.AddComponent<Enemies::CommonEnemy>();
    enemy.health         = kind.Health;
    enemy.cannotFallTime = kind.CannotFallTime;
    return enemy;
}

// Order matters throughout: the puppet's parts must exist before they are looked up, each
// component before another is pointed at it, and the visible pieces before the death colouring
// collects them.
void BuildEnemy(Entity& root, const LevelEnemyKind& kind) {
    NameLayers();
    engine::World&                 world  = root.world();
    const engine::PuppetDimensions d      = Dimensions(kind);
    engine::Puppet&                puppet = engine::PuppetBuilder::Build(root, d);
    // A platform of standing enemies is only simulated where bullets land; the rest follow their poses.
    puppet.SetKinematicWhenCalm(true, 1.0f);
    // The dead lie where they fell on platforms the runner has left: their bodies sleep once still.
    root.AddComponent<engine::PuppetRest>().SetParts(puppet);

    Enemies::CommonEnemy& enemy = AddEnemy(root, kind);
    enemy.Puppet                = puppet;

    // Built with the first enemy and shared from then on. It is const, so no enemy can alter the
    // states of another.
    static const auto controller = std::make_shared<const engine::AnimatorController>(BuildController());
    auto&             animator   = root.AddComponent<engine::Animator>();
    animator.SetController(controller);
    auto& animation    = root.AddComponent<Enemies::EnemyAnimation>();
    animation.animator = animator;
    animation.enemy    = enemy;

    // The result of Find is dereferenced at once, so the "Pose" child has to be there by now; this
    // cannot move above the puppet's build.
    Entity& pose = root.transform().Find("Pose")->entity(); // the animated body: it turns, the root walks
    auto&   movement    = root.AddComponent<Enemies::EnemyMovement>();
    movement.speed         = kind.Speed;
    movement.rotationSpeed = kind.RotationSpeed;
    movement.EnemyPosition = pose;

    Entity& pelvis = enemy_parts::Part(root, HumanPart::Pelvis);
    auto&   puppetController = root.AddComponent<Enemies::PuppetController>();
    puppetController.puppet      = puppet;
    puppetController.orientation = pelvis;
    puppetController.animator    = animator;
    puppetController.poseRoot    = pose;
    puppetController.bodyRoot    = pelvis;
    // Follows the body's size: 0.35 at Scale 1, 0.7 at Scale 2.
    puppetController.lyingHeight = 0.35f * kind.Scale;
    puppetController.size        = kind.Scale;
    // The part names come from the puppet builder rather than being typed out, so they keep
    // matching the joints if the builder's names change.
    puppetController.legJoints   = {{std::string(engine::PuppetBuilder::PartName(HumanPart::UpperLegLeft)), "LeftLeg"},
                                    {std::string(engine::PuppetBuilder::PartName(HumanPart::UpperLegRight)), "RightLeg"}};
    // Takes layers 20 and 21 out of the default mask, so that neither an enemy's body nor the
    // debris it leaves is taken for ground.
    puppetController.groundLayers =
        engine::Physics::DefaultRaycastLayers & ~engine::LayerMask::Of(LevelEnemyLayer) & ~engine::LayerMask::Of(LevelDebrisLayer);

    // The machine and the enemy point at each other, so both must exist before the links are set
    // in the two directions.
    auto& machine       = root.AddComponent<Enemies::States::EnemyStateMachine>();
    machine.Movement    = movement;
    machine.Puppet      = puppet;
    machine.EnemyScript = enemy;
    machine.Animation   = animation;
    machine.Controller  = puppetController;
    enemy.stateMachine   = machine;
    enemy.enemyAnimation = animation;
    enemy.enemyMovement  = movement;

    // Local to this build: it carries the root, dimensions, palette, enemy and puppet from one
    // part builder to the next.
    enemy_parts::Body body{root, d, PaletteOf(kind), enemy, puppet, {}};
    enemy_parts::BuildTrunk(body);
    enemy_parts::BuildLimbs(body);
    // The head is kept because two links depend on it: the enemy needs it for breaking, and the
    // headshot reward is attached to it below.
    Enemies::BreakingHead& head = enemy_parts::BuildHead(body, kind.Style);
    enemy.SetBreakingHead(&head);
    if (kind.Helmet) enemy_parts::BuildHelmet(body, kind.Style);
    Entity& headPart      = enemy_parts::Part(root, HumanPart::Head);
    head.hedshotsRewarded = enemy_parts::BuildHeadshotReward(body, headPart);
    // The height is the head's radius plus a gap that grows with the body. The radius is already
    // scaled in d and must not be multiplied by Scale again.
    enemy_parts::BuildHealthBar(body, headPart, d.HeadRadius + 0.35f * kind.Scale, kind.Boss);

    auto& coloring                 = root.AddComponent<Enemies::ColoringAtDeath>();
    // Read only after the trunk, limbs, head, helmet and health bar are done. Pieces added to the
    // body after this line would not turn grey at death.
    coloring._skinnedMeshRenderers = body.Looks;
    coloring.greyMaterial          = body.Colors.Dead;
    enemy.coloringAtDeath          = coloring;

    // The player aims at the chest, which goes wherever the body goes.
    Entity& aim = world.CreateEntity("TruePosition", &enemy_parts::Part(root, HumanPart::Torso).transform());
    // Sits above the torso's own origin by 15% of its height: a torso 0.6 high puts the point 0.09
    // up.
    aim.transform().SetLocalPosition(Vector3(0.0f, d.TorsoHeight * 0.15f, 0.0f));
    enemy.TruePosition = aim;

    auto& posing = root.AddComponent<Enemies::EnemyPose>();
    // The size goes in twice, as the amount of each bound pose and as the size of the body being
    // posed.
    posing.SetParts(animator, &puppet, Rig(root), PoseBindings(kind.Scale), kind.Scale);
    puppetController.posing = posing;
}

void RegisterKind(const std::string& path) {
    // Only the prefix's length is used, so the path must start with LevelEnemiesPrefix:
    // "Prefabs/Levels/Enemies/BossPast" leaves "BossPast".
    const std::string kind = path.substr(std::string_view(LevelEnemiesPrefix).size());
    engine::Prefab prefab;
    prefab.Path  = path;
    prefab.Name  = kind;
    // The tuning is looked up when an enemy is built, not when it is registered. A kind missing
    // from it therefore throws at the first build, and registering alone does not show it.
    prefab.Build = [kind](Entity& root) { BuildEnemy(root, LoadKind(kind)); };
    engine::Resources::RegisterPrefab(std::move(prefab));
}

} // namespace

void RegisterLevelEnemies() {
    // Three commons and a boss for each of four worlds make 16 templates. The names must match the
    // worlds in the table behind CommonEnemyPaths, which throws for an unknown one.
    for (const std::string_view world : {"Default", "Future", "Past", "Fantasy"}) {
        for (const std::string& common : CommonEnemyPaths(world)) RegisterKind(common);
        RegisterKind(BossEnemyPath(world));
    }
}

} // namespace content::levels
