/*
 * Dresses an enemy's ragdoll in simple shapes and prepares what comes off it: limbs that tear
 * away, a head that bursts and a helmet that breaks up. The functions share one Body record, which
 * supplies the root, measurements, colours and puppet, and collects renderers in Looks. The
 * ragdoll must already stand under the root, because its parts are looked up by name. Loose limbs
 * and head fragments are built in advance and left inactive, while helmet pieces wait as kinematic
 * bodies with their colliders off.
 */
#include "content/levels/EnemyParts.hpp"

#include <array>
#include <stdexcept>

#include "content/levels/LevelEnemyPrefabs.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/PuppetJointBreaker.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/tween/DestroyAfterDelay.hpp"
#include "game/levels/Enemies/BodyPartsRipOff.hpp"
#include "game/levels/Enemies/BreakingHead.hpp"
#include "game/levels/Enemies/Enemy.hpp"
#include "game/levels/Enemies/EnemyBodyPart.hpp"
#include "game/levels/Enemies/Helmet.hpp"
#include "game/levels/Enemies/RepeatPart.hpp"

namespace content::levels::enemy_parts {

using engine::Entity;
using engine::HumanPart;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;
using LevelGame::Enemies::BodyParts;

// A missing "Ragdoll" child and a missing part end the same way, in a logic_error, so the builders
// can use the reference without checking it.
Entity& Part(Entity& root, HumanPart part) {
    engine::Transform* ragdoll = root.transform().Find("Ragdoll");
    engine::Transform* found   = ragdoll ? ragdoll->Find(std::string(engine::PuppetBuilder::PartName(part))) : nullptr;
    if (!found) throw std::logic_error("The enemy's puppet has no part " + std::string(engine::PuppetBuilder::PartName(part)));
    return found->entity();
}

// Puts the mesh on a child entity of its own, so that a look can be offset, turned or switched off
// without disturbing the physics part it hangs from.
engine::MeshRenderer& Look(Entity& parent, const std::string& name, const Mesh& mesh,
                           const std::shared_ptr<engine::Material>& material, const Vector3& position, const Quaternion& rotation) {
    Entity& look = parent.world().CreateEntity(name, &parent.transform());
    look.transform().SetLocalPositionAndRotation(position, rotation);
    return look.AddComponent<engine::MeshRenderer>(mesh, material);
}

namespace {

// Arm and leg segments pass true for limb; pelvis, torso and head pass false, which leaves
// canRiped off for them.
void Receiver(Body& body, Entity& part, bool limb) {
    auto& receiver = part.AddComponent<LevelGame::Enemies::EnemyBodyPart>();
    receiver.Init(body.Owner);
    receiver.canRiped  = limb;
    receiver.smallPart = limb; // both segments of a limb hang under the entity that tears it off
}

// Torn off, it lies about a while and goes, so that a long session gathers no debris.
void Debris(Entity& piece) {
    piece.SetLayer(LevelDebrisLayer);
    piece.AddComponent<engine::DestroyAfterDelay>().SetDelay(DebrisSeconds, 0.4f);
}

// One row of the limb table. The arm rows are named after hands, yet they cover the upper and
// lower arm together.
struct LimbPlan {
    BodyParts   Type;
    HumanPart   Upper, Lower;
    const char* Name;
    bool        IsLeg;
};

constexpr std::array<LimbPlan, 4> Limbs = {{
    {BodyParts::LeftHand, HumanPart::UpperArmLeft, HumanPart::LowerArmLeft, "LeftHand", false},
    {BodyParts::RightHand, HumanPart::UpperArmRight, HumanPart::LowerArmRight, "RightHand", false},
    {BodyParts::LeftLeg, HumanPart::UpperLegLeft, HumanPart::LowerLegLeft, "LeftLeg", true},
    {BodyParts::RightLeg, HumanPart::UpperLegRight, HumanPart::LowerLegRight, "RightLeg", true},
}};

// Regroups two ragdoll parts under a new limb entity and dresses them, then prepares the loose
// limb that stands in for them once torn off. The segments are two bodies that can bend; the loose
// limb is a single rigid one.
void BuildLimb(Body& body, const LimbPlan& plan) {
    const engine::PuppetDimensions& d = body.Size;
    engine::World& world   = body.Root.world();
    Entity&        upper   = Part(body.Root, plan.Upper);
    Entity&        lower   = Part(body.Root, plan.Lower);
    // Read before the segments are moved: afterwards upper's parent is the limb itself.
    Entity&        ragdoll = upper.transform().parent()->entity();
    Entity&        limb    = world.CreateEntity(plan.Name, &ragdoll.transform());
    upper.transform().SetParent(&limb.transform(), true);
    lower.transform().SetParent(&limb.transform(), true);

    const float radius      = plan.IsLeg ? d.LegRadius : d.ArmRadius;
    const float upperLength = plan.IsLeg ? d.UpperLegLength : d.UpperArmLength;
    const float lowerLength = plan.IsLeg ? d.LowerLegLength : d.LowerArmLength;
    const auto& upperColor  = plan.IsLeg ? body.Colors.Pants : body.Colors.Shirt;
    const auto& lowerColor  = plan.IsLeg ? body.Colors.Pants : body.Colors.Skin;
    auto& upperLook = Look(upper, "Look", Mesh::Capsule(radius, upperLength), upperColor);
    auto& lowerLook = Look(lower, "Look", Mesh::Capsule(radius, lowerLength), lowerColor);
    body.Looks.push_back(upperLook);
    body.Looks.push_back(lowerLook);
    // Shoes and hands show where a limb ends.
    const auto& endColor = plan.IsLeg ? body.Colors.Accent : body.Colors.Skin;
    // The segment's origin is its middle, so half a length down is the wrist or ankle. The shoe,
    // 3.2 radii long, is moved 0.7 forward, so its toe reaches 2.3 radii out and its heel only
    // 0.9.
    auto& end = Look(lower, "End", plan.IsLeg ? Mesh::Box(Vector3(radius * 2.2f, radius * 1.2f, radius * 3.2f))
                                              : Mesh::Sphere(radius * 1.35f),
                     endColor, Vector3(0.0f, -lowerLength * 0.5f, plan.IsLeg ? radius * 0.7f : 0.0f));
    body.Looks.push_back(end);

    Entity& loose = world.CreateEntity(std::string("Loose") + plan.Name, &upper.transform());
    // Middle of the whole limb, seen from the middle of the upper segment. With an upper length of
    // 0.3 and a lower of 0.2 the limb runs from 0.15 down to -0.35, whose middle is -0.1, half the
    // lower length. The offsets of the looks below are measured from this new middle, so the upper
    // one goes back up by 0.1.
    loose.transform().SetLocalPosition(Vector3(0.0f, -lowerLength * 0.5f, 0.0f));
    auto& looseBody = loose.AddComponent<engine::Rigidbody>();
    // A share of the whole enemy's mass: at 70, a leg weighs 12.6 and an arm 3.5.
    looseBody.SetMass(d.Mass * (plan.IsLeg ? 0.18f : 0.05f));
    looseBody.SetAngularDrag(0.5f);
    // Born inside the body it leaves: it must not be thrown out of it by a collision.
    looseBody.SetIgnoreGroup(upper.GetComponent<engine::Rigidbody>()->ignoreGroup());
    loose.AddComponent<engine::CapsuleCollider>(radius, upperLength + lowerLength, 1);
    Look(loose, "Upper", Mesh::Capsule(radius, upperLength), upperColor, Vector3(0.0f, lowerLength * 0.5f, 0.0f));
    Look(loose, "Lower", Mesh::Capsule(radius, lowerLength), lowerColor, Vector3(0.0f, -upperLength * 0.5f, 0.0f));
    Look(loose, "End", end.mesh(), endColor,
         Vector3(0.0f, -upperLength * 0.5f - lowerLength * 0.5f, plan.IsLeg ? radius * 0.7f : 0.0f));
    Debris(loose);
    // As a child of the upper segment it follows the ragdoll unseen, and is in the right place
    // when switched on.
    loose.SetActive(false);

    auto& ripOff      = limb.AddComponent<LevelGame::Enemies::BodyPartsRipOff>();
    ripOff.bodyParts  = plan.Type;
    ripOff.bones      = {upperLook.entity(), lowerLook.entity(), end.entity()};
    ripOff.bodyPart   = loose;
    limb.AddComponent<engine::PuppetJointBreaker>().SetParts(body.Puppet, engine::PuppetBuilder::Index(plan.Upper));
    Receiver(body, upper, true);
    Receiver(body, lower, true);
}

// Adds headgear by style name; a name that matches no branch leaves the head bare. Sizes are
// multiples of the head radius, so they scale with the enemy. Each piece also goes into bones, the
// list BuildHead hands to the breaking head.
void Accessory(Body& body, Entity& head, const std::string& style, std::vector<Entity*>& bones) {
    const float r = body.Size.HeadRadius;
    const auto& accent = body.Colors.Accent;
    auto add = [&](const char* name, const Mesh& mesh, const std::shared_ptr<engine::Material>& material, Vector3 at,
                   Quaternion turn = Quaternion::identity) {
        auto& look = Look(head, name, mesh, material, at, turn);
        body.Looks.push_back(look);
        bones.push_back(&look.entity());
    };
    if (style == "Cap") {
        add("Cap", Mesh::Sphere(r * 1.04f), accent, Vector3(0.0f, r * 0.28f, -r * 0.02f));
        add("Brim", Mesh::Box(Vector3(r * 1.6f, r * 0.12f, r * 0.9f)), accent, Vector3(0.0f, r * 0.55f, r * 0.95f));
    } else if (style == "Mohawk") {
        add("Mohawk", Mesh::Box(Vector3(r * 0.3f, r * 0.7f, r * 1.7f)), accent, Vector3(0.0f, r * 1.0f, -r * 0.1f));
    } else if (style == "Shades") {
        add("Shades", Mesh::Box(Vector3(r * 1.5f, r * 0.32f, r * 0.2f)), accent, Vector3(0.0f, r * 0.18f, r * 0.9f));
    } else if (style == "Visor") {
        add("Visor", Mesh::Box(Vector3(r * 1.55f, r * 0.36f, r * 0.5f)), body.Colors.Eyes, Vector3(0.0f, r * 0.15f, r * 0.75f));
    } else if (style == "Antenna") {
        add("Antenna", Mesh::Cylinder(r * 0.07f, r * 1.2f), accent, Vector3(0.0f, r * 1.4f, 0.0f));
        add("Tip", Mesh::Sphere(r * 0.2f), body.Colors.Eyes, Vector3(0.0f, r * 2.05f, 0.0f));
    } else if (style == "Beard") {
        add("Beard", Mesh::Box(Vector3(r * 1.3f, r * 0.9f, r * 0.6f)), accent, Vector3(0.0f, -r * 0.55f, r * 0.6f));
        add("Hair", Mesh::Sphere(r * 1.05f), accent, Vector3(0.0f, r * 0.3f, -r * 0.15f));
    } else if (style == "Headband") {
        add("Headband", Mesh::Cylinder(r * 1.04f, r * 0.28f), accent, Vector3(0.0f, r * 0.35f, 0.0f));
    } else if (style == "Horns") {
        // Turning by -side * 30 about z tilts the right horn towards +x and the left towards -x,
        // so both lean outwards. The ears do the same with 70 degrees and come out nearly level.
        for (float side : {-1.0f, 1.0f})
            add(side < 0 ? "HornL" : "HornR", Mesh::Cone(r * 0.22f, r * 0.9f), accent, Vector3(side * r * 0.75f, r * 0.85f, 0.0f),
                Quaternion::Euler(0.0f, 0.0f, -side * 30.0f));
    } else if (style == "Ears") {
        for (float side : {-1.0f, 1.0f})
            add(side < 0 ? "EarL" : "EarR", Mesh::Cone(r * 0.25f, r * 1.0f), accent, Vector3(side * r * 1.15f, r * 0.25f, 0.0f),
                Quaternion::Euler(0.0f, 0.0f, -side * 70.0f));
    } else if (style == "Crown") {
        add("Crown", Mesh::Cylinder(r * 0.8f, r * 0.45f), accent, Vector3(0.0f, r * 1.05f, 0.0f));
        // Five points 72 degrees apart close the circle. The turn is applied to the position
        // alone, so the cones stay upright, and 0.68r keeps their centres inside the band's 0.8r
        // rim.
        for (int i = 0; i < 5; ++i) {
            const float turn = static_cast<float>(i) * 72.0f;
            add("Point", Mesh::Cone(r * 0.14f, r * 0.4f), accent,
                Quaternion::Euler(0.0f, turn, 0.0f) * Vector3(0.0f, r * 1.45f, r * 0.68f));
        }
    }
}

} // namespace

// Dresses the two parts that stay when limbs are torn off. The belt's centre at 0.35 of the pelvis
// height plus half its thickness, 0.15, puts its top edge at 0.5, flush with the pelvis; it is
// slightly wider and deeper than that box, or it would be hidden inside it.
void BuildTrunk(Body& body) {
    const engine::PuppetDimensions& d = body.Size;
    Entity& pelvis = Part(body.Root, HumanPart::Pelvis);
    Entity& torso  = Part(body.Root, HumanPart::Torso);
    body.Looks.push_back(Look(pelvis, "Look", Mesh::Box(Vector3(d.PelvisWidth, d.PelvisHeight, d.BodyDepth)), body.Colors.Pants));
    body.Looks.push_back(Look(torso, "Look", Mesh::Box(Vector3(d.TorsoWidth, d.TorsoHeight, d.BodyDepth)), body.Colors.Shirt));
    // A belt and a collar break up the blocks.
    body.Looks.push_back(Look(pelvis, "Belt", Mesh::Box(Vector3(d.PelvisWidth * 1.04f, d.PelvisHeight * 0.3f, d.BodyDepth * 1.06f)),
                              body.Colors.Accent, Vector3(0.0f, d.PelvisHeight * 0.35f, 0.0f)));
    body.Looks.push_back(Look(torso, "Collar", Mesh::Cylinder(d.HeadRadius * 0.55f, d.TorsoHeight * 0.12f), body.Colors.Skin,
                              Vector3(0.0f, d.TorsoHeight * 0.5f, 0.0f)));
    Receiver(body, pelvis, false);
    Receiver(body, torso, false);
}

void BuildLimbs(Body& body) {
    for (const LimbPlan& plan : Limbs) BuildLimb(body, plan);
}

// Gathers what the head shows, then gives that list to the BreakingHead together with the
// fragments. Skull, eyes and headgear must be in the list before it is copied over; a look added
// later would be missed.
LevelGame::Enemies::BreakingHead& BuildHead(Body& body, const std::string& style) {
    const float r    = body.Size.HeadRadius;
    Entity&     head = Part(body.Root, HumanPart::Head);
    std::vector<Entity*> bones;
    auto& skull = Look(head, "Look", Mesh::Sphere(r), body.Colors.Skin);
    body.Looks.push_back(skull);
    bones.push_back(&skull.entity());
    for (float side : {-1.0f, 1.0f}) {
        auto& eye = Look(head, side < 0 ? "EyeL" : "EyeR", Mesh::Sphere(r * 0.17f), body.Colors.Eyes,
                         Vector3(side * r * 0.4f, r * 0.15f, r * 0.86f));
        // Unlike the skull, the eyes are not put into Looks, so code that walks Looks leaves them
        // alone.
        bones.push_back(&eye.entity());
    }
    Accessory(body, head, style, bones);
    Receiver(body, head, false);

    auto& breaking = head.AddComponent<LevelGame::Enemies::BreakingHead>();
    for (Entity* bone : bones) breaking.bones.push_back(*bone);
    engine::World& world = head.world();
    Entity& point = world.CreateEntity("ExplosionPoint", &head.transform());
    point.transform().SetLocalPosition(Vector3(0.0f, -r * 0.3f, 0.0f));
    breaking.explosionPoint = point;
    // Fragments of skull and of whatever the head wore, around the head's centre.
    constexpr int Fragments = 8;
    // The fragments ring the head 45 degrees apart, even ones 0.35r above the centre and odd ones
    // 0.25r below. Numbers 0, 3 and 6 are the bigger ones, and 3 and 7 take the accent colour.
    for (int i = 0; i < Fragments; ++i) {
        const float   around = static_cast<float>(i) * 360.0f / Fragments;
        const float   up     = (i % 2 == 0) ? 0.35f : -0.25f;
        const Vector3 at     = Quaternion::Euler(0.0f, around, 0.0f) * Vector3(0.0f, up * r, r * 0.55f);
        Entity& fragment = world.CreateEntity("HeadFragment", &head.transform());
        fragment.transform().SetLocalPositionAndRotation(at, Quaternion::Euler(around * 0.5f, around, 0.0f));
        const float side = r * (i % 3 == 0 ? 0.55f : 0.42f);
        auto& rb = fragment.AddComponent<engine::Rigidbody>();
        rb.SetMass(0.3f);
        rb.SetIgnoreGroup(head.GetComponent<engine::Rigidbody>()->ignoreGroup()); // born inside the head
        fragment.AddComponent<engine::BoxCollider>(Vector3(side, side * 0.6f, side));
        Look(fragment, "Look", Mesh::Box(Vector3(side, side * 0.6f, side)), i % 4 == 3 ? body.Colors.Accent : body.Colors.Skin);
        Debris(fragment);
        fragment.SetActive(false);
        breaking.headParts.push_back(rb);
    }
    return breaking;
}

void BuildHelmet(Body& body, const std::string& style) {
    const float    r    = body.Size.HeadRadius;
    Entity&        head = Part(body.Root, HumanPart::Head);
    engine::World& world = body.Root.world();
    // Worn by following the head rather than as its child, so that the head's body keeps its one shape.
    Entity& helmet = world.CreateEntity("Helmet", &body.Root.transform());
    helmet.SetLayer(LevelEnemyLayer);
    helmet.transform().SetPositionAndRotation(head.transform().position(), head.transform().rotation());
    helmet.AddComponent<LevelGame::Enemies::RepeatPart>().part = head;
    // Kinematic, so that gravity and hits do not move it off the head it follows.
    auto& holder = helmet.AddComponent<engine::Rigidbody>();
    holder.SetIsKinematic(true);
    if (auto* headBody = head.GetComponent<engine::Rigidbody>()) holder.SetIgnoreGroup(headBody->ignoreGroup());
    // Raised by 0.2r, the sphere reaches from -1.1r to 1.5r and so encloses the skull of radius r:
    // a shot from outside meets the helmet first.
    helmet.AddComponent<engine::SphereCollider>(r * 1.3f, Vector3(0.0f, r * 0.2f, 0.0f));
    auto& component = helmet.AddComponent<LevelGame::Enemies::Helmet>();
    // Broken, its pieces lie about a while and go with it.
    helmet.AddComponent<engine::DestroyAfterDelay>().SetDelay(DebrisSeconds, 0.4f);
    // Off while the helmet is worn, or it would vanish from the enemy's head after DebrisSeconds.
    helmet.GetComponent<engine::DestroyAfterDelay>()->SetEnabled(false);

    // Shape is what is seen and Size what collides. Each row builds both from one vector; keep
    // them equal, since the collider is not derived from the mesh.
    struct PiecePlan {
        const char* Name;
        Mesh        Shape;
        Vector3     Size; // of its box collider
        Vector3     At;
    };
    std::vector<PiecePlan> pieces;
    const Vector3 shell(r * 1.15f, r * 0.55f, r * 2.3f);
    // The halves almost touch: centre 0.58r minus half width 0.575r leaves 0.005r on each side.
    // Their lower edge at 0.62r - 0.275r = 0.345r stays just above the eyes, which reach 0.15r +
    // 0.17r = 0.32r.
    pieces.push_back({"ShellL", Mesh::Box(shell), shell, Vector3(-r * 0.58f, r * 0.62f, 0.0f)});
    pieces.push_back({"ShellR", Mesh::Box(shell), shell, Vector3(r * 0.58f, r * 0.62f, 0.0f)});
    const Vector3 top(r * 1.8f, r * 0.3f, r * 1.8f);
    pieces.push_back({"Top", Mesh::Box(top), top, Vector3(0.0f, r * 1.0f, 0.0f)});
    if (style == "HardHat") {
        const Vector3 brim(r * 2.6f, r * 0.1f, r * 2.6f);
        pieces.push_back({"Brim", Mesh::Box(brim), brim, Vector3(0.0f, r * 0.4f, r * 0.1f)});
    } else if (style == "Crest") {
        const Vector3 crest(r * 0.25f, r * 0.7f, r * 1.9f);
        pieces.push_back({"Crest", Mesh::Box(crest), crest, Vector3(0.0f, r * 1.45f, 0.0f)});
    } else {
        // The fallback for other style names: a guard at -z, behind the head, as the eyes sit at
        // +z.
        const Vector3 guard(r * 1.7f, r * 0.45f, r * 0.2f);
        pieces.push_back({"Guard", Mesh::Box(guard), guard, Vector3(0.0f, -r * 0.1f, -r * 1.0f)});
    }
    for (const PiecePlan& plan : pieces) {
        Entity& piece = world.CreateEntity(plan.Name, &helmet.transform());
        piece.transform().SetLocalPosition(plan.At);
        // While worn, the piece is carried along as a child: kinematic, without gravity and with
        // its collider off, so that hits land on the helmet's sphere alone. Flying apart needs
        // these settings reversed for the bodies in rbList.
        auto& rb = piece.AddComponent<engine::Rigidbody>();
        rb.SetMass(0.5f);
        rb.SetIsKinematic(true);
        rb.SetUseGravity(false);
        rb.SetIgnoreGroup(holder.ignoreGroup());
        piece.AddComponent<engine::BoxCollider>(plan.Size).SetEnabled(false);
        Look(piece, "Look", plan.Shape, body.Colors.Accent);
        piece.SetLayer(LevelDebrisLayer);
        component.rbList.push_back(rb);
    }
}

} // namespace content::levels::enemy_parts
