/*
 * Builds the enemies and the experience piece in code and registers them as prefabs during static
 * initialisation. When an enemy prefab is built, its kind is looked up by name in the tuning asset
 * and BuildEnemy assembles it: a ragdoll scaled to the kind, a walking capsule around it, the
 * animator, the behaviour components, and four limbs that can be torn off. Most components are
 * wired through SetParts, so the order of creation matters: the puppet comes first, then the
 * behaviour, then the limbs, and last what needs the finished body. CheckEnemyTuning tests the
 * same asset before the game starts.
 */
#include <algorithm>
#include "game/arena/StaticData/AssetCheck.hpp"
#include "content/arena/TuningChecks.hpp"
#include "content/arena/EnemyPrefabs.hpp"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/arena/EnemyLayers.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/PoseDriver.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/PuppetBuilder.hpp"
#include "engine/physics/ProximitySensor.hpp"
#include "engine/physics/PuppetRig.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SleepWhenStill.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/arena/Characters/Enemy/Enemy.hpp"
#include "game/arena/Characters/Enemy/EnemyAnimator.hpp"
#include "game/arena/Characters/Enemy/EnemyAttack.hpp"
#include "game/arena/Characters/Enemy/EnemyBodyPart.hpp"
#include "game/arena/Characters/Enemy/EnemyBodyPartRipOff.hpp"
#include "game/arena/Characters/Enemy/EnemyBodyPartsObserver.hpp"
#include "game/arena/Characters/Enemy/EnemyColoringAtDeath.hpp"
#include "game/arena/Characters/Enemy/EnemyDeath.hpp"
#include "game/arena/Characters/Enemy/EnemyHealth.hpp"
#include "game/arena/Characters/Enemy/EnemyMovement.hpp"
#include "content/arena/HudPrefabs.hpp"
#include "game/arena/Characters/TriggerObserver.hpp"
#include "game/arena/ExperienceLogic/ExperiencePiece.hpp"
#include "game/arena/ExperienceLogic/ExperiencePieceSpawner.hpp"
#include "game/arena/ExperienceLogic/ExperiencePieceView.hpp"
#include "engine/tween/DestroyAfterDelay.hpp"

namespace content::arena {

namespace {

using engine::Color;
using engine::Entity;
using engine::HumanPart;
using engine::Vector3;
using Characters::Enemy::BodyPart;

// One enemy kind, as the designer tunes it.
struct EnemyKind {
    // The key by which LoadKind finds the record; it also begins the names of the enemy's
    // materials.
    std::string        Name;
    int                Health        = 30;
    float              MovementSpeed = 3.0f;
    // Added to MovementSpeed, so From may be negative as long as the sum stays above zero: a speed
    // of 3 with From at -0.5 gives 2.5 as the slowest walk.
    Data::Range        MovementRandomRange;
    float              RotationSpeed = 360.0f; // degrees per second
    float              Damage        = 5.0f;
    float              AttackDelay   = 1.5f;
    float              AttackRadius  = 2.3f; // beyond the 2.0 at which the enemy stops
    // Multiplies the lengths of the body only. Speed, damage, mass and AttackRadius do not follow
    // it, so a larger kind needs them tuned separately.
    float              Scale         = 1.0f;
    // Mass given to the whole puppet; a loose limb takes a fixed share of it.
    float              Mass          = 60.0f;
    std::array<float, 3> ShirtColor{0.5f, 0.5f, 0.5f};
    std::array<float, 3> SkinColor{0.55f, 0.75f, 0.45f};
    std::array<float, 3> PantsColor{0.25f, 0.25f, 0.3f};
    std::array<float, 3> DeadColor{0.32f, 0.3f, 0.3f};
    bool               DropsShield   = false;
};
// A field missing from this list takes no part in the JSON form, even if the struct has it.
ENGINE_JSON_RECORD(EnemyKind, Name, Health, MovementSpeed, MovementRandomRange, RotationSpeed, Damage, AttackDelay,
                   AttackRadius, Scale, Mass, ShirtColor, SkinColor, PantsColor, DeadColor, DropsShield)

struct EnemyKinds {
    std::vector<EnemyKind> Kinds;
};
ENGINE_JSON_RECORD(EnemyKinds, Kinds)

constexpr const char* TuningPath = "Tuning/Enemies";
// How long a torn-off limb lies about before it goes.
constexpr float LooseLimbSeconds = 4.0f;

// Returns a copy, so the caller does not depend on the shared record. If two kinds have the same
// name the first one wins, and an unknown name throws out_of_range.
EnemyKind LoadKind(const std::string& name) {
    for (const EnemyKind& kind : engine::Resources::LoadShared<EnemyKinds>(TuningPath).Kinds)
        if (kind.Name == name) return kind;
    throw std::out_of_range("Enemy kind \"" + name + "\" is not in \"" + TuningPath + "\"");
}

Color ToColor(const std::array<float, 3>& rgb) { return Color(rgb[0], rgb[1], rgb[2]); }

// The gaits: walking, hopping on the leg that is left, crawling without legs; the strike over any of them.
engine::AnimatorController BuildController() {
    using engine::AnimatorCondition;
    using engine::AnimatorParameterType;
    // WalkingId is a float that stands for a whole number, so the conditions test bands with their
    // limits halfway between: 0 walks, 1 uses JumpLeft, 2 uses JumpRight and 3 crawls. A value of
    // 2 passes "above 1.5" and "below 2.5" and no other band.
    engine::AnimatorController controller;
    controller.Parameters = {{"IsWalking", AnimatorParameterType::Bool}, {"WalkingId", AnimatorParameterType::Float},
                             {"Attack", AnimatorParameterType::Trigger}};
    engine::AnimatorLayer layer;
    layer.DefaultState = "Idle";
    layer.States       = {{"Idle", 2.0f},      {"Walk", 1.0f},   {"JumpLeft", 0.55f}, {"JumpRight", 0.55f},
                          {"Crawl", 1.6f},     {"CrawlIdle", 3.0f}, {"Attack", 0.6f, false}};
    const auto walking   = AnimatorCondition::IsTrue("IsWalking");
    const auto standing  = AnimatorCondition::IsFalse("IsWalking");
    const auto gaitBelow = [](float id) { return AnimatorCondition::Less("WalkingId", id); };
    const auto gaitAbove = [](float id) { return AnimatorCondition::Greater("WalkingId", id); };
    auto& t = layer.Transitions;
    // The strike can start from whichever state is active, so no gait needs a transition of its
    // own to it.
    t.push_back({std::string(engine::AnimatorTransition::AnyState), "Attack", {AnimatorCondition::Trigger("Attack")}});
    // With no conditions, this transition goes by its exit time, so the strike plays through
    // first. It leads to Idle even for a crawling enemy; Idle's own transitions then pass it on to
    // Crawl or CrawlIdle.
    t.push_back({"Attack", "Idle", {}, true, 1.0f});
    // Both resting states have the same four ways out. The bands do not overlap, so for a whole
    // WalkingId just one of them applies.
    for (const char* from : {"Idle", "CrawlIdle"}) {
        t.push_back({from, "Walk", {walking, gaitBelow(0.5f)}});
        t.push_back({from, "JumpLeft", {walking, gaitAbove(0.5f), gaitBelow(1.5f)}});
        t.push_back({from, "JumpRight", {walking, gaitAbove(1.5f), gaitBelow(2.5f)}});
        t.push_back({from, "Crawl", {walking, gaitAbove(2.5f)}});
    }
    // Needed when the legs are lost while standing still, and after a strike made by a crawling
    // enemy, which comes back through Idle.
    t.push_back({"Idle", "CrawlIdle", {standing, gaitAbove(2.5f)}});
    // The upright gaits rest in Idle and drop to Crawl as soon as WalkingId passes 2.5, even in
    // mid-step. If the enemy also stops at that moment, either way leads on to CrawlIdle.
    for (const char* from : {"Walk", "JumpLeft", "JumpRight"}) {
        t.push_back({from, "Idle", {standing}});
        t.push_back({from, "Crawl", {gaitAbove(2.5f)}});
    }
    // Losing one leg while walking changes the gait at once, without a stop in Idle. The two hops
    // have no transition between them; from either one, a further loss leads to Crawl.
    t.push_back({"Walk", "JumpLeft", {gaitAbove(0.5f), gaitBelow(1.5f)}});
    t.push_back({"Walk", "JumpRight", {gaitAbove(1.5f), gaitBelow(2.5f)}});
    t.push_back({"Crawl", "CrawlIdle", {standing}});
    // This copies the layer, so every transition has to be in it by now; t refers to the local
    // layer, not to the controller's copy.
    controller.Layers = {layer};
    return controller;
}

const std::vector<engine::PoseBinding>& PoseBindings() {
    using engine::PoseMotion;
    // The first member of each entry must match a state name in BuildController, so a state added
    // or renamed there needs the same change here. The hops share one motion, and CrawlIdle reuses
    // the crawl with a value of its own. Being static, the list outlives every enemy that is given
    // a reference to it.
    static const std::vector<engine::PoseBinding> bindings = {
        {"Idle", PoseMotion::Idle},        {"Walk", PoseMotion::Walk, 1.0f},      {"JumpLeft", PoseMotion::Hop, 0.25f},
        {"JumpRight", PoseMotion::Hop, 0.25f}, {"Crawl", PoseMotion::Crawl},     {"CrawlIdle", PoseMotion::Crawl, 0.2f},
        {"Attack", PoseMotion::AttackSwing}};
    return bindings;
}

// Turns a missing child into an error that names both the child and the parent, instead of leaving
// a null pointer to fail later.
Entity& Child(Entity& parent, const std::string& name) {
    Entity* found = nullptr;
    if (engine::Transform* child = parent.transform().Find(name)) found = &child->entity();
    if (!found) throw std::logic_error("The puppet has no \"" + name + "\" under \"" + parent.name() + "\"");
    return *found;
}

// Looks for the part under "Ragdoll", where the puppet builder puts it. BuildLimb moves arm and
// leg parts below an entity of their own, so those have to be fetched before the move.
Entity& Part(Entity& root, HumanPart part) {
    return Child(Child(root, "Ragdoll"), std::string(engine::PuppetBuilder::PartName(part)));
}

// The mesh goes on a child entity, so it can be offset or handled apart from the physics body that
// carries it.
engine::MeshRenderer& Look(Entity& parent, const char* name, engine::Mesh mesh, const std::shared_ptr<engine::Material>& material,
                           Vector3 position = Vector3::zero) {
    Entity& look = parent.world().CreateEntity(name, &parent.transform());
    look.transform().SetLocalPosition(position);
    return look.AddComponent<engine::MeshRenderer>(mesh, material);
}

// One set is made for each enemy built and shared among its parts.
struct Materials {
    std::shared_ptr<engine::Material> Shirt, Skin, Pants, Eyes, Dead;
};

// IsLeg picks the measures, the materials and the mass share in BuildLimb. Name is given to the
// limb's entity and, after "Loose", to its torn-off copy.
struct LimbPlan {
    BodyPart  Type;
    HumanPart Upper, Lower;
    const char* Name;
    bool      IsLeg;
};

// LeftHand and RightHand stand for the whole arm here, since each covers both the upper and the
// lower part.
constexpr std::array<LimbPlan, 4> Limbs = {{
    {BodyPart::LeftHand, HumanPart::UpperArmLeft, HumanPart::LowerArmLeft, "Arm.L", false},
    {BodyPart::RightHand, HumanPart::UpperArmRight, HumanPart::LowerArmRight, "Arm.R", false},
    {BodyPart::LeftLeg, HumanPart::UpperLegLeft, HumanPart::LowerLegLeft, "Leg.L", true},
    {BodyPart::RightLeg, HumanPart::UpperLegRight, HumanPart::LowerLegRight, "Leg.R", true},
}};

// A limb's two parts go under one entity, so that tearing it off takes both out of the ragdoll; the
// loose copy waits, switched off, under the upper part, so that it flies off from where the limb is.
void BuildLimb(Entity& root, const LimbPlan& plan, const engine::PuppetDimensions& d, const Materials& materials,
               Characters::Enemy::EnemyHealth& health, Characters::Enemy::EnemyBodyPartsObserver& observer,
               std::vector<engine::MeshRenderer*>& looks) {
    engine::World& world   = root.world();
    Entity&        ragdoll = Child(root, "Ragdoll");
    Entity&        upper   = Part(root, plan.Upper);
    Entity&        lower   = Part(root, plan.Lower);
    Entity&        limb    = world.CreateEntity(plan.Name, &ragdoll.transform());
    // The true keeps each part where it is in the world while its parent changes; the pose the
    // puppet was built in must not shift.
    upper.transform().SetParent(&limb.transform(), true);
    lower.transform().SetParent(&limb.transform(), true);

    const float radius      = plan.IsLeg ? d.LegRadius : d.ArmRadius;
    const float upperLength = plan.IsLeg ? d.UpperLegLength : d.UpperArmLength;
    const float lowerLength = plan.IsLeg ? d.LowerLegLength : d.LowerArmLength;
    const auto& upperMaterial = plan.IsLeg ? materials.Pants : materials.Shirt;
    const auto& lowerMaterial = plan.IsLeg ? materials.Pants : materials.Skin;
    engine::MeshRenderer& upperLook = Look(upper, "Look", engine::Mesh::Capsule(radius, upperLength), upperMaterial);
    engine::MeshRenderer& lowerLook = Look(lower, "Look", engine::Mesh::Capsule(radius, lowerLength), lowerMaterial);
    // The attached looks are collected for the change of colour at death; the looks of the loose
    // copy below are not.
    looks.push_back(&upperLook);
    looks.push_back(&lowerLook);

    Entity& loose = world.CreateEntity(std::string("Loose") + plan.Name, &upper.transform());
    loose.SetLayer(CorpseLayer);
    // The loose capsule covers both parts, while its parent's origin is the middle of the upper
    // one, so the centre moves down by half the lower length. With an upper length of 0.4 and a
    // lower of 0.3, the centre is at -0.15 and the capsule runs from 0.2 to -0.5, just as the two
    // parts do end to end.
    loose.transform().SetLocalPosition(Vector3(0.0f, -lowerLength * 0.5f, 0.0f));
    auto& looseBody = loose.AddComponent<engine::Rigidbody>();
    // For a mass of 60, a loose leg weighs 10.8 and a loose arm 3.
    looseBody.SetMass(d.Mass * (plan.IsLeg ? 0.18f : 0.05f));
    looseBody.SetAngularDrag(0.5f);
    loose.AddComponent<engine::CapsuleCollider>(radius, upperLength + lowerLength, 1);
    // Once it lies still it costs the physics nothing until something strikes it.
    auto& rest = loose.AddComponent<engine::SleepWhenStill>();
    // The limits are those of EnemyDeath, so limbs and whole bodies count as settled by the same
    // measure.
    rest.SetThresholds(Characters::Enemy::EnemyDeath::SettledSpeed, Characters::Enemy::EnemyDeath::SettledSpin,
                       Characters::Enemy::EnemyDeath::SettleSteps);
    rest.SetFreeSpinAxis(Vector3::up); // the capsule's length
    // These offsets undo the shift of the loose entity. With the lengths 0.4 and 0.3, the upper
    // look is at -0.15 + 0.15 = 0 and the lower at -0.15 - 0.2 = -0.35 from the upper part's
    // middle, so the copy matches the straight limb it replaces.
    Look(loose, "Upper", engine::Mesh::Capsule(radius, upperLength), upperMaterial, Vector3(0.0f, lowerLength * 0.5f, 0.0f));
    Look(loose, "Lower", engine::Mesh::Capsule(radius, lowerLength), lowerMaterial, Vector3(0.0f, -upperLength * 0.5f, 0.0f));
    // Torn off, it lies on the floor a while and then goes, so that a long run gathers no debris.
    loose.AddComponent<engine::DestroyAfterDelay>().SetDelay(LooseLimbSeconds, 0.4f);
    // Switched off only after everything is on it; it stays so until the limb is torn off.
    loose.SetActive(false);

    auto& ripOff = limb.AddComponent<Characters::Enemy::EnemyBodyPartRipOff>();
    // Receives both sides of the exchange: the loose copy with its body, and the two attached
    // looks it stands in for.
    ripOff.SetParts(plan.Type, loose, {&upperLook.transform(), &lowerLook.transform()}, looseBody, observer);
    // Both halves report to the same health and the same rip-off component, so a hit on either can
    // take the whole limb. Each part must already have the Rigidbody from the puppet builder, as
    // the pointer is used unchecked.
    for (Entity* part : {&upper, &lower})
        part->AddComponent<Characters::Enemy::EnemyBodyPart>().SetParts(health, *part->GetComponent<engine::Rigidbody>(), &ripOff);
}

// The kind's values are used as they come; their ranges are tested in CheckEnemyTuning. The root
// carries the walking capsule and the behaviour, while the ragdoll below it has a layer of its
// own.
void BuildEnemy(Entity& root, const EnemyKind& kind) {
    ApplyEnemyLayers();
    engine::World& world = root.world();
    root.SetLayer(EnemyLayer);

    Materials materials{engine::Material::Create(ToColor(kind.ShirtColor), kind.Name + "Shirt"),
                        engine::Material::Create(ToColor(kind.SkinColor), kind.Name + "Skin"),
                        engine::Material::Create(ToColor(kind.PantsColor), kind.Name + "Pants"),
                        engine::Material::Create(Color(0.95f, 0.9f, 0.2f), "EnemyEyes"),
                        engine::Material::Create(ToColor(kind.DeadColor), kind.Name + "Dead")};
    materials.Eyes->SetEmission(Color(0.6f, 0.5f, 0.05f));

    engine::PuppetDimensions d;
    const float s    = kind.Scale;
    // Every length is scaled before the puppet is built, because the capsule, the looks and the
    // limbs below are measured from the same record.
    d.PelvisWidth    *= s;
    d.PelvisHeight   *= s;
    d.BodyDepth      *= s;
    d.TorsoWidth     *= s;
    d.TorsoHeight    *= s;
    d.HeadRadius     *= s;
    d.UpperArmLength *= s;
    d.LowerArmLength *= s;
    d.ArmRadius      *= s;
    d.UpperLegLength *= s;
    d.LowerLegLength *= s;
    d.LegRadius      *= s;
    d.Mass           = kind.Mass;
    d.Layer          = EnemyBodyLayer;
    engine::Puppet& puppet = engine::PuppetBuilder::Build(root, d);
    // Adds up legs, pelvis, torso and the whole head, plus a small margin that does not grow with
    // Scale. The capsule, the attack volume and the marker points are all placed by this height.
    const float height = d.UpperLegLength + d.LowerLegLength + d.PelvisHeight + d.TorsoHeight + d.HeadRadius * 2.0f + 0.05f;

    auto& controller = root.AddComponent<engine::CharacterController>();
    controller.SetHeight(height);
    // Half the torso and one arm's full thickness, so the capsule reaches the outer side of a
    // hanging arm.
    controller.SetRadius(d.TorsoWidth * 0.5f + d.ArmRadius * 2.0f);
    // Raised by half the height, so the capsule's bottom, and with it the feet, is at the entity's
    // origin.
    controller.SetCenter(Vector3(0.0f, height * 0.5f, 0.0f));

    // One controller for every enemy: the states and transitions never change.
    static const auto shared = std::make_shared<const engine::AnimatorController>(BuildController());
    auto&             animator = root.AddComponent<engine::Animator>();
    animator.SetController(shared);
    auto& enemyAnimator = root.AddComponent<Characters::Enemy::EnemyAnimator>();
    enemyAnimator.SetAnimator(animator);
    auto& health = root.AddComponent<Characters::Enemy::EnemyHealth>();
    health.SetBaseHealth(kind.Health);
    auto& movement = root.AddComponent<Characters::Enemy::EnemyMovement>();
    movement.SetParts(controller, enemyAnimator);
    movement.SetMovement(kind.MovementSpeed, kind.MovementRandomRange, kind.RotationSpeed);

    // The volume needs an entity of its own because its layer differs from the root's: this one
    // ignores the whole enemy side and bullets.
    Entity& volume = world.CreateEntity("AttackVolume", &root.transform());
    volume.SetLayer(EnemyTriggerLayer);
    volume.transform().SetLocalPosition(Vector3(0.0f, height * 0.5f, 0.0f));
    // A sensor rather than a trigger collider: it only ever waits for the player, and a thousand moving
    // triggers would crowd the broadphase.
    volume.AddComponent<engine::ProximitySensor>(kind.AttackRadius);
    auto& observer = volume.AddComponent<Characters::TriggerObserver>();
    auto& attack   = root.AddComponent<Characters::Enemy::EnemyAttack>();
    // The observer sits on the volume and the attack on the root, so the link between them has to
    // be made by hand.
    attack.SetParts(observer, movement, enemyAnimator);
    attack.SetAttack(kind.Damage, kind.AttackDelay);

    auto& death = root.AddComponent<Characters::Enemy::EnemyDeath>();
    // Death is given everything that keeps the enemy going (movement, attack and capsule) along
    // with the puppet that is left as the body.
    death.SetParts(health, movement, attack, &puppet, controller);
    death.SetCorpseLayer(CorpseLayer);

    Entity& center = world.CreateEntity("CenterPoint", &root.transform());
    center.transform().SetLocalPosition(Vector3(0.0f, height * 0.55f, 0.0f));
    Entity& healthBarPoint = world.CreateEntity("HealthBarPoint", &root.transform());
    // Stands 0.35 above the capsule's top for every kind; the health bar below takes its height
    // from this point.
    healthBarPoint.transform().SetLocalPosition(Vector3(0.0f, height + 0.35f, 0.0f));

    Entity& pelvis = Part(root, HumanPart::Pelvis);
    Entity& torso  = Part(root, HumanPart::Torso);
    Entity& head   = Part(root, HumanPart::Head);
    // Holds the looks that change colour at death. The eyes are left out, so they keep their own
    // material.
    std::vector<engine::MeshRenderer*> looks = {
        &Look(pelvis, "Look", engine::Mesh::Box(Vector3(d.PelvisWidth, d.PelvisHeight, d.BodyDepth)), materials.Pants),
        &Look(torso, "Look", engine::Mesh::Box(Vector3(d.TorsoWidth, d.TorsoHeight, d.BodyDepth)), materials.Shirt),
        &Look(head, "Look", engine::Mesh::Sphere(d.HeadRadius), materials.Skin)};
    // The eye's centre lies about 0.95 head radii from the middle of the head (0.4 aside, 0.15 up,
    // 0.85 forward). With a radius of 0.18 it is partly sunk in and stands out by about 0.13.
    Look(head, "EyeL", engine::Mesh::Sphere(d.HeadRadius * 0.18f), materials.Eyes,
         Vector3(-d.HeadRadius * 0.4f, d.HeadRadius * 0.15f, d.HeadRadius * 0.85f));
    Look(head, "EyeR", engine::Mesh::Sphere(d.HeadRadius * 0.18f), materials.Eyes,
         Vector3(d.HeadRadius * 0.4f, d.HeadRadius * 0.15f, d.HeadRadius * 0.85f));

    // Added here but given its parts only further down, once the target points exist.
    auto& enemy = root.AddComponent<Characters::Enemy::Enemy>();
    auto& partsObserver = root.AddComponent<Characters::Enemy::EnemyBodyPartsObserver>();
    partsObserver.SetAnimator(enemyAnimator);
    // These three parts are given no rip-off component, so they cannot be torn off as the limbs
    // can.
    for (Entity* part : {&pelvis, &torso, &head})
        part->AddComponent<Characters::Enemy::EnemyBodyPart>().SetParts(health, *part->GetComponent<engine::Rigidbody>());
    // Each limb adds two looks to the three already in the list, which makes eleven, so this must
    // run before the list is handed to the death colouring.
    for (const LimbPlan& plan : Limbs) BuildLimb(root, plan, d, materials, health, partsObserver, looks);
    // A crowd of ragdolls is only simulated where bullets land; the rest follow their poses.
    puppet.SetKinematicWhenCalm(true, 1.0f);
    // Has to come after the limbs are built, since that is where their parts get an EnemyBodyPart.
    // Run earlier, the null test would skip those parts without a word and they would never learn
    // of the puppet.
    for (const engine::PuppetPart& part : puppet.parts())
        if (auto* bodyPart = part.Body->GetComponent<Characters::Enemy::EnemyBodyPart>()) bodyPart->SetPuppet(puppet);

    // Only parts that cannot be torn off serve as targets, so the points last as long as the body
    // does.
    std::vector<engine::Transform*> targetPoints = {&head.transform(), &torso.transform(), &pelvis.transform()};
    enemy.SetParts(targetPoints, center.transform(), death, health);
    root.AddComponent<Characters::Enemy::EnemyColoringAtDeath>().SetParts(death, materials.Dead, looks);
    // The spawner gets the path and not an entity, so the piece registered below is looked up by
    // that same constant.
    root.AddComponent<ExperienceLogic::ExperiencePieceSpawner>().SetParts(ExperiencePiecePath, death);
    hud::AddEnemyHealthBar(root, health, death, healthBarPoint.transform().localPosition().y);
    if (kind.DropsShield) hud::AddShieldLootSpawner(root, death);

    // Comes last, so that the rig is made from the finished hierarchy, with the limbs already
    // under their own entities.
    root.AddComponent<engine::PoseDriver>(animator, engine::PuppetRig(root), PoseBindings());
}

void BuildExperiencePiece(Entity& root) {
    ApplyEnemyLayers();
    root.SetLayer(EnemyTriggerLayer);
    // The trigger's radius of 0.7 is far larger than the gem's side of 0.28, so the player picks a
    // piece up without stepping right on it. Its centre is at the gem's height.
    root.AddComponent<engine::SphereCollider>(0.7f, Vector3(0.0f, 0.4f, 0.0f)).SetIsTrigger(true);
    auto& piece = root.AddComponent<ExperienceLogic::ExperiencePiece>();
    auto  gem   = engine::Material::Create(Color(0.35f, 0.95f, 1.0f), "ExperienceGem");
    gem->SetEmission(Color(0.15f, 0.55f, 0.7f));
    // Two levels are used on purpose: the view is given this outer entity, while the tilt that
    // stands the cube on a corner belongs to the inner one and is not disturbed when the outer one
    // moves.
    Entity& visual = root.world().CreateEntity("Look", &root.transform());
    visual.transform().SetLocalPosition(Vector3(0.0f, 0.4f, 0.0f));
    Entity& gemLook = root.world().CreateEntity("Gem", &visual.transform());
    gemLook.transform().SetLocalEulerAngles(Vector3(45.0f, 0.0f, 45.0f));
    gemLook.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(Vector3(0.28f, 0.28f, 0.28f)), gem);
    root.AddComponent<ExperienceLogic::ExperiencePieceView>().SetParts(piece, visual);
}

void RegisterEnemy(const char* path, const char* kindName) {
    const std::string path_(path);
    const std::string kind(kindName);
    // The lambda keeps its own copy of the kind's name, so it stays valid long after this call.
    // The tuning is read when an enemy is built and not here, because this runs during static
    // initialisation.
    engine::Resources::RegisterPrefab(engine::Prefab{path_, kind, {}, engine::Quaternion::identity, {1, 1, 1},
                                                     [kind](Entity& root) { BuildEnemy(root, LoadKind(kind)); }});
}

// The kind names must be in the tuning asset and are listed again in CheckEnemyTuning; a new enemy
// has to be added in both places.
const bool Registered = [] {
    RegisterEnemy(RunnerEnemyPath, "Runner");
    RegisterEnemy(WalkerEnemyPath, "Walker");
    RegisterEnemy(BruteEnemyPath, "Brute");
    engine::Resources::RegisterPrefab(
        engine::Prefab{ExperiencePiecePath, "ExperiencePiece", {}, engine::Quaternion::identity, {1, 1, 1}, BuildExperiencePiece});
    return true;
}();

} // namespace

void CheckEnemyTuning() {
    // If Load returns by value, binding a reference to the member keeps the whole temporary record
    // alive to the end of the function.
    const auto&                    kinds = engine::Resources::Load<EnemyKinds>(TuningPath).Kinds;
    const ::StaticData::AssetCheck check(TuningPath);
    // An empty list passes this loop but not the check after it, as none_of is true for an empty
    // range. Two kinds of the same name are not reported here.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const EnemyKind&  kind   = kinds[i];
        const std::string member = "Kinds[" + std::to_string(i) + "].";
        check.NotEmpty(member + "Name", kind.Name);
        check.Positive(member + "Health", kind.Health);
        check.Positive(member + "MovementSpeed", kind.MovementSpeed);
        // Tested before the comparison below, which could say nothing useful about a NaN. From may
        // equal To, which simply means no spread.
        check.Finite(member + "MovementRandomRange.From", kind.MovementRandomRange.From);
        check.AtMost(member + "MovementRandomRange.From", kind.MovementRandomRange.From, kind.MovementRandomRange.To);
        // The slowest draw must still walk towards the player.
        check.Positive(member + "MovementSpeed + MovementRandomRange.From", kind.MovementSpeed + kind.MovementRandomRange.From);
        check.Positive(member + "RotationSpeed", kind.RotationSpeed);
        check.Positive(member + "Damage", kind.Damage);
        check.Positive(member + "AttackDelay", kind.AttackDelay);
        check.Positive(member + "AttackRadius", kind.AttackRadius);
        check.Positive(member + "Scale", kind.Scale);
        check.Positive(member + "Mass", kind.Mass);
    }
    // Every enemy prefab's kind must be there, or the first group of that kind fails mid-run.
    for (const char* name : {"Runner", "Walker", "Brute"})
        if (std::none_of(kinds.begin(), kinds.end(), [&](const EnemyKind& kind) { return kind.Name == name; }))
            check.Fail("Kinds", std::string("has no kind named \"") + name + "\"");
}

} // namespace content::arena
