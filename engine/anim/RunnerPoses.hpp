#pragma once
#include <string>

#include "engine/anim/ProceduralPose.hpp"

namespace engine {

// The motions of a character that runs a course and shoots from a stand: a ready stance, a run with
// the weapon arm held forward, a jump, a cheer and a collapse.
enum class RunnerMotion { Ready, Run, Jump, Cheer, Collapse };

// Which runner motion an animator state plays; Amount scales it (a run's stride, a cheer's bounce).
struct RunnerPoseBinding {
    std::string  State;
    RunnerMotion Motion = RunnerMotion::Ready;
    float        Amount = 1.0f;
};

// Hand-made runner motions on the humanoid bones, in the conventions of ProceduralPose. The right hand
// holds the weapon, so every motion keeps the right forearm roughly level and in front.
// Looping: Ready, Run, Cheer (phase, one cycle per unit). One-shot: Jump (legs straight at both ends, so
// it joins the run) and Collapse (ends slumped and stays there).
class RunnerPoses {
public:
    static Pose Ready(float phase);
    static Pose Run(float phase, float stride = 1.0f);
    static Pose Jump(float progress);
    static Pose Cheer(float phase, float bounce = 1.0f);
    static Pose Collapse(float progress);

    // A motion at a state's normalized time: the fraction of it when looping, else clamped to 0..1.
    static Pose Evaluate(RunnerMotion motion, float normalizedTime, bool loop, float amount = 1.0f);

    RunnerPoses() = delete;
};

} // namespace engine
