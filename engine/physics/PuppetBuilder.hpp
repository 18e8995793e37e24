#pragma once
#include <string_view>

#include "engine/physics/Puppet.hpp"

namespace engine {

class Entity;

// The parts of the standard humanoid, in the order PuppetBuilder adds them (so the value is the part's index).
enum class HumanPart {
    Pelvis,
    Torso,
    Head,
    UpperArmLeft,
    LowerArmLeft,
    UpperArmRight,
    LowerArmRight,
    UpperLegLeft,
    LowerLegLeft,
    UpperLegRight,
    LowerLegRight,
};

// Sizes of the standard humanoid, standing on its root's origin and facing its +z.
struct PuppetDimensions {
    float PelvisWidth    = 0.30f;
    float PelvisHeight   = 0.20f;
    float BodyDepth      = 0.20f;
    float TorsoWidth     = 0.36f;
    float TorsoHeight    = 0.45f;
    float HeadRadius     = 0.11f;
    float UpperArmLength = 0.30f; // capsule lengths, caps included
    float LowerArmLength = 0.30f;
    float ArmRadius      = 0.05f;
    float UpperLegLength = 0.45f;
    float LowerLegLength = 0.45f;
    float LegRadius      = 0.07f;
    float Mass           = 60.0f;
    int   Layer          = 0;     // the parts' layer
};

// Makes a humanoid of primitives on `root`: a "Pose" hierarchy of bones (Pelvis → Torso → Head and arms,
// Pelvis → legs) for the game to animate, a "Ragdoll" group of parts (each a Rigidbody with a box,
// sphere or capsule) joined at the bones' origins, and the Puppet that drives them.
class PuppetBuilder {
public:
    static Puppet&          Build(Entity& root, const PuppetDimensions& dimensions = {});
    static std::string_view PartName(HumanPart part);
    static int              Index(HumanPart part) { return static_cast<int>(part); }
    // The pose bone of a part, under the root built by Build.
    static Entity&          Bone(Entity& root, HumanPart part);

    PuppetBuilder() = delete;
};

} // namespace engine
