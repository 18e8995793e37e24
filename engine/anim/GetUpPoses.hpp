#pragma once
#include "engine/anim/ProceduralPose.hpp"

namespace engine {

// A knocked-down humanoid getting up, as one-shot motions (progress 0..1): lying at 0, standing in the
// rest pose at 1, the body resting on the ground all the way (see StandardBody). From the back it sits up
// leaning on its hands, draws its feet in and rises from a squat; from the front it pushes up, comes to
// hands and knees and rises the same way. `size` scales the standard humanoid.
class GetUpPoses {
public:
    static Pose FaceUp(float progress, float size = 1.0f);
    static Pose FaceDown(float progress, float size = 1.0f);

    // Where the hips lie in the root's frame at progress 0: Puppet::MoveRootUnderBody takes it, so that
    // the motion starts where the body lies.
    static Vector3 LyingHips(bool faceUp, float size = 1.0f);

    GetUpPoses() = delete;
};

} // namespace engine
