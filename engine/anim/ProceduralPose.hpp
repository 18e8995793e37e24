#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Animator;

// The parts of a humanoid that procedural poses move.
enum class HumanBone {
    Hips, Spine, Head,
    LeftUpperArm, LeftLowerArm, RightUpperArm, RightLowerArm,
    LeftUpperLeg, LeftLowerLeg, RightUpperLeg, RightLowerLeg,
};
inline constexpr int HumanBoneCount = 11;

// The part names a rig is found by ("Hips", "LeftUpperArm", ...).
std::string_view BoneName(HumanBone bone);

// Local rotations of every bone relative to its rest pose, and an offset of the hips from their
// rest position (the bob of a walk, the lift of a hop).
struct Pose {
    std::array<Quaternion, HumanBoneCount> Rotations;
    Vector3                                HipsOffset;

    Pose() { Rotations.fill(Quaternion::identity); }
    Quaternion&       operator[](HumanBone bone) { return Rotations[static_cast<std::size_t>(bone)]; }
    const Quaternion& operator[](HumanBone bone) const { return Rotations[static_cast<std::size_t>(bone)]; }
};

enum class PoseMotion {
    Idle, Walk, AttackSwing, Hop, Crawl,
    // InjuredGaitPoses, GetUpPoses and StandingPoses: Amount is the body's size against the standard humanoid.
    HopOnLeftLeg, HopOnRightLeg, CrawlWithoutLegs, GetUpFaceUp, GetUpFaceDown, Wait, HeadShotRecoil,
};

// Which motion an animator state plays; Amount scales it (a walk's stride, a hop's height in units).
struct PoseBinding {
    std::string State;
    PoseMotion  Motion = PoseMotion::Idle;
    float       Amount = 1.0f;
};

// What ProceduralPose::For chose to play: enough to work the pose out again later.
struct PoseChoice {
    PoseMotion Motion         = PoseMotion::Idle;
    float      NormalizedTime = 0.0f;
    bool       Loop           = true;
    float      Amount         = 1.0f;
};

// Hand-made motions as functions of time, for characters built from simple parts. Angles follow the
// engine's left-handed convention: a negative turn about x swings a hanging limb forward.
// Looping motions take a phase (a whole cycle per unit: a walk cycle is two steps); one-shot
// motions take their progress 0..1 and are the rest pose at both ends, so they join any other motion.
class ProceduralPose {
public:
    static Pose Idle(float phase);
    static Pose Walk(float phase, float stride = 1.0f);
    static Pose AttackSwing(float progress);
    static Pose Hop(float progress, float height = 0.3f);
    static Pose Crawl(float phase);

    // A motion at a state's normalized time: the fraction of it when looping, else clamped to 0..1.
    static Pose Evaluate(PoseMotion motion, float normalizedTime, bool loop, float amount = 1.0f);
    // The pose for what the animator's layer is playing now: the first binding whose state it is in,
    // else the idle pose at the state's time.
    static Pose For(const Animator& animator, int layer, const std::vector<PoseBinding>& bindings);
    // For's choice alone, and the pose it gives: For is Evaluate(Choose(...)).
    static PoseChoice Choose(const Animator& animator, int layer, const std::vector<PoseBinding>& bindings);
    static Pose       Evaluate(const PoseChoice& choice) {
        return Evaluate(choice.Motion, choice.NormalizedTime, choice.Loop, choice.Amount);
    }

    ProceduralPose() = delete;
};

} // namespace engine
