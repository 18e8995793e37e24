#include "engine/physics/PuppetBuilder.hpp"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace engine {

namespace {

constexpr std::array<std::string_view, 11> PartNames = {
    "Pelvis",     "Torso",      "Head",       "UpperArm.L", "LowerArm.L", "UpperArm.R",
    "LowerArm.R", "UpperLeg.L", "LowerLeg.L", "UpperLeg.R", "LowerLeg.R",
};

// Shares of the whole mass, roughly a person's.
constexpr std::array<float, 11> MassShares = {0.15f, 0.30f, 0.08f, 0.03f, 0.02f, 0.03f, 0.02f, 0.12f, 0.06f, 0.12f, 0.06f};

enum class Shape { Box, Sphere, Capsule };

struct PartPlan {
    HumanPart   Part;
    HumanPart   Parent;       // the root names itself
    Vector3     Joint;        // the bone's origin, in the root's space
    Vector3     Center;       // the part's centre, in the root's space
    Shape       Form;
    Vector3     Size;         // box size; sphere and capsule: x radius, y length
    PuppetJoint Limits;
};

Entity* FindChild(Entity& parent, std::string_view name) {
    Transform* child = parent.transform().Find(name);
    return child ? &child->entity() : nullptr;
}

} // namespace

std::string_view PuppetBuilder::PartName(HumanPart part) { return PartNames.at(static_cast<std::size_t>(part)); }

Puppet& PuppetBuilder::Build(Entity& root, const PuppetDimensions& d) {
    if (!(d.Mass > 0.0f)) throw std::invalid_argument("A puppet needs a positive mass");
    World& world = root.world();

    const float legs       = d.UpperLegLength + d.LowerLegLength + 0.01f; // feet just clear of the ground
    const float pelvisY    = legs + d.PelvisHeight * 0.5f;
    const float spineY     = legs + d.PelvisHeight;
    const float neckY      = spineY + d.TorsoHeight;
    const float shoulderX  = d.TorsoWidth * 0.5f + d.ArmRadius + 0.02f;
    const float shoulderY  = neckY - d.ArmRadius;
    const float elbowY     = shoulderY - d.UpperArmLength;
    const float hipX       = d.PelvisWidth * 0.5f - d.LegRadius;
    const float kneeY      = legs - d.UpperLegLength;

    PuppetJoint spine;
    spine.Bone         = Vector3::up;
    spine.SwingDegrees = 30.0f;
    spine.TwistDegrees = 25.0f;
    PuppetJoint neck   = spine;
    neck.SwingDegrees  = 40.0f;
    neck.TwistDegrees  = 45.0f;
    PuppetJoint shoulder;
    shoulder.SwingDegrees = 80.0f;
    shoulder.TwistDegrees = 45.0f;
    PuppetJoint elbow;
    elbow.Type       = PuppetJoint::Kind::Hinge;
    elbow.MinDegrees = -140.0f; // the forearm folds forwards
    elbow.MaxDegrees = 0.0f;
    PuppetJoint hip;
    hip.SwingDegrees = 60.0f;
    hip.TwistDegrees = 20.0f;
    PuppetJoint knee = elbow;
    knee.MinDegrees  = 0.0f; // the shin folds backwards
    knee.MaxDegrees  = 140.0f;

    using P = HumanPart;
    const std::array<PartPlan, 11> plans = {{
        {P::Pelvis, P::Pelvis, {0, pelvisY, 0}, {0, pelvisY, 0}, Shape::Box, {d.PelvisWidth, d.PelvisHeight, d.BodyDepth}, {}},
        {P::Torso, P::Pelvis, {0, spineY, 0}, {0, spineY + d.TorsoHeight * 0.5f, 0}, Shape::Box,
         {d.TorsoWidth, d.TorsoHeight, d.BodyDepth}, spine},
        {P::Head, P::Torso, {0, neckY, 0}, {0, neckY + d.HeadRadius + 0.02f, 0}, Shape::Sphere, {d.HeadRadius, 0, 0}, neck},
        {P::UpperArmLeft, P::Torso, {-shoulderX, shoulderY, 0}, {-shoulderX, shoulderY - d.UpperArmLength * 0.5f, 0},
         Shape::Capsule, {d.ArmRadius, d.UpperArmLength, 0}, shoulder},
        {P::LowerArmLeft, P::UpperArmLeft, {-shoulderX, elbowY, 0}, {-shoulderX, elbowY - d.LowerArmLength * 0.5f, 0},
         Shape::Capsule, {d.ArmRadius, d.LowerArmLength, 0}, elbow},
        {P::UpperArmRight, P::Torso, {shoulderX, shoulderY, 0}, {shoulderX, shoulderY - d.UpperArmLength * 0.5f, 0},
         Shape::Capsule, {d.ArmRadius, d.UpperArmLength, 0}, shoulder},
        {P::LowerArmRight, P::UpperArmRight, {shoulderX, elbowY, 0}, {shoulderX, elbowY - d.LowerArmLength * 0.5f, 0},
         Shape::Capsule, {d.ArmRadius, d.LowerArmLength, 0}, elbow},
        {P::UpperLegLeft, P::Pelvis, {-hipX, legs, 0}, {-hipX, legs - d.UpperLegLength * 0.5f, 0}, Shape::Capsule,
         {d.LegRadius, d.UpperLegLength, 0}, hip},
        {P::LowerLegLeft, P::UpperLegLeft, {-hipX, kneeY, 0}, {-hipX, kneeY - d.LowerLegLength * 0.5f, 0}, Shape::Capsule,
         {d.LegRadius, d.LowerLegLength, 0}, knee},
        {P::UpperLegRight, P::Pelvis, {hipX, legs, 0}, {hipX, legs - d.UpperLegLength * 0.5f, 0}, Shape::Capsule,
         {d.LegRadius, d.UpperLegLength, 0}, hip},
        {P::LowerLegRight, P::UpperLegRight, {hipX, kneeY, 0}, {hipX, kneeY - d.LowerLegLength * 0.5f, 0}, Shape::Capsule,
         {d.LegRadius, d.LowerLegLength, 0}, knee},
    }};

    Entity& pose    = world.CreateEntity("Pose", &root.transform());
    Entity& ragdoll = world.CreateEntity("Ragdoll", &root.transform());
    std::array<Entity*, 11>    bones{};
    std::array<Rigidbody*, 11> bodies{};
    for (const PartPlan& plan : plans) {
        const auto  i      = static_cast<std::size_t>(plan.Part);
        const auto  parent = static_cast<std::size_t>(plan.Parent);
        const bool  isRoot = plan.Part == plan.Parent;
        const std::string name(PartNames[i]);

        Entity& bone = world.CreateEntity(name, isRoot ? &pose.transform() : &bones[parent]->transform());
        bone.transform().SetPosition(root.transform().TransformPoint(plan.Joint));
        bone.transform().SetRotation(root.transform().rotation());
        bones[i] = &bone;

        Entity& part = world.CreateEntity(name, &ragdoll.transform());
        part.SetLayer(d.Layer);
        part.transform().SetPosition(root.transform().TransformPoint(plan.Center));
        part.transform().SetRotation(root.transform().rotation());
        Rigidbody& body = part.AddComponent<Rigidbody>();
        body.SetMass(d.Mass * MassShares[i]);
        body.SetAngularDrag(0.5f);
        switch (plan.Form) {
        case Shape::Box: part.AddComponent<BoxCollider>(plan.Size); break;
        case Shape::Sphere: part.AddComponent<SphereCollider>(plan.Size.x); break;
        case Shape::Capsule: part.AddComponent<CapsuleCollider>(plan.Size.x, plan.Size.y, 1); break;
        }
        bodies[i] = &body;
    }

    Puppet& puppet = root.AddComponent<Puppet>();
    for (const PartPlan& plan : plans) {
        const auto  i      = static_cast<std::size_t>(plan.Part);
        const bool  isRoot = plan.Part == plan.Parent;
        PuppetJoint joint  = plan.Limits;
        joint.Pivot        = root.transform().TransformPoint(plan.Joint);
        joint.Bone         = root.transform().TransformDirection(joint.Bone);
        joint.HingeAxis    = root.transform().TransformDirection(joint.HingeAxis);
        puppet.AddPart(std::string(PartNames[i]), *bodies[i], *bones[i], isRoot ? -1 : static_cast<int>(plan.Parent), joint);
    }
    return puppet;
}

Entity& PuppetBuilder::Bone(Entity& root, HumanPart part) {
    Entity* pose = FindChild(root, "Pose");
    if (!pose) throw std::invalid_argument("\"" + root.name() + "\" has no puppet pose");
    // Breadth-first through the bones: names are unique within one pose.
    std::vector<Entity*> open{pose};
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (open[i]->name() == PartName(part)) return *open[i];
        for (Transform* child : open[i]->transform().children()) open.push_back(&child->entity());
    }
    throw std::invalid_argument("\"" + root.name() + "\" has no pose bone " + std::string(PartName(part)));
}

} // namespace engine
