#pragma once
#include "engine/anim/ProceduralPose.hpp"

namespace engine {

// The shape of the standard humanoid (the one PuppetBuilder makes by default, hips 1.01 up, standing on
// its root's origin and facing +z), for poses that must keep such a body on the ground: lying, sitting,
// kneeling, crawling. `size` scales it uniformly.
class StandardBody {
public:
    enum Skip : unsigned { None = 0, LeftLeg = 1, RightLeg = 2, Legs = 3 };

    static constexpr float Clearance  = 0.01f; // how far the rest pose's feet stand off the ground
    static constexpr float HipsHeight = 1.01f; // the pelvis bone over the root, at rest

    // The height of the body's lowest surface point, posed, over its root. Skipped legs (lost ones) count not.
    static float Lowest(const Pose& pose, float size = 1.0f, unsigned skip = None);
    // The pose with its hips raised or lowered until the lowest point is `Clearance` over the ground, as
    // the rest pose stands.
    static Pose Grounded(Pose pose, float size = 1.0f, unsigned skip = None);

    StandardBody() = delete;
};

} // namespace engine
