#pragma once
#include "PhysicsTestKit.hpp"
#include "engine/anim/HumanoidRig.hpp"
#include "engine/physics/PuppetBuilder.hpp"
#include "engine/physics/PuppetRig.hpp"

namespace physics_test {

// A humanoid standing on the ground at the origin.
struct Humanoid {
    Entity& Root;
    Puppet& Body;

    explicit Humanoid(World& world, const Vector3& at = Vector3::zero)
        : Root(world.CreateEntity("Humanoid")), Body(Build(Root, at)) {}

    static Puppet& Build(Entity& root, const Vector3& at) {
        root.transform().SetPosition(at);
        return PuppetBuilder::Build(root);
    }

    Rigidbody& Part(HumanPart part) const { return *Body.part(PuppetBuilder::Index(part)).Body; }

    // The pose bones under the names poses drive.
    HumanoidRig Rig() const { return PuppetRig(Root); }

    float DistanceFromPose(int index) const {
        Vector3    position;
        Quaternion rotation;
        Body.TargetPose(index, position, rotation);
        return Vector3::Distance(Body.part(index).Body->transform().position(), position); // what is drawn
    }
};

} // namespace physics_test
