#pragma once
#include "engine/anim/ProceduralPose.hpp"

namespace engine {

// Gaits of a humanoid that lost legs, as looping motions (a whole cycle per unit of phase): hopping on the
// leg that is left, one hop a cycle, its lost leg held up; crawling on the arms without legs, chest low,
// each arm reaching and pulling in turn. `size` scales the standard humanoid (see StandardBody), whose
// feet or body stay on the ground where they should.
class InjuredGaitPoses {
public:
    static Pose HopOnLeftLeg(float phase, float size = 1.0f);  // the right leg lost
    static Pose HopOnRightLeg(float phase, float size = 1.0f); // the left leg lost
    static Pose CrawlWithoutLegs(float phase, float size = 1.0f);

    InjuredGaitPoses() = delete;
};

} // namespace engine
