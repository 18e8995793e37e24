#pragma once
#include "engine/anim/ProceduralPose.hpp"

namespace engine {

// Motions of a humanoid on both feet, beside ProceduralPose's: waiting on guard (looping) and the recoil
// from a shot in the head (one-shot, 0..1). The recoil starts at rest but ends slumped, since a body
// hit so goes limp next. `size` scales the standard humanoid (see StandardBody), whose feet stay planted.
class StandingPoses {
public:
    static Pose Wait(float phase, float size = 1.0f);
    static Pose HeadShotRecoil(float progress, float size = 1.0f);

    StandingPoses() = delete;
};

} // namespace engine
