#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ProceduralPose.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/CarriedPoses.hpp"

class btTransform;
class btTypedConstraint;

namespace engine {

class Entity;
class PartCarrier;
class PoseDriver;
class Rigidbody;

enum class PuppetMode {
    Active,    // parts are driven towards the pose and push against what they touch
    Kinematic, // parts follow the pose exactly
};

enum class PuppetState { Alive, Dead };

// How a part hangs on its parent part; directions and the pivot are in world space at the moment the
// part is added (the humanoid standing in its rest pose).
struct PuppetJoint {
    enum class Kind { Swing, Hinge };
    Kind    Type          = Kind::Swing;
    Vector3 Pivot;
    Vector3 Bone          = Vector3::down;  // from the pivot along the child part
    Vector3 HingeAxis     = Vector3::right; // hinges turn about it; positive turns Bone towards HingeAxis × Bone
    float   SwingDegrees  = 45.0f;          // swing joints: cone half-angle
    float   TwistDegrees  = 20.0f;          // swing joints: turn about the bone
    float   MinDegrees    = 0.0f;           // hinges
    float   MaxDegrees    = 140.0f;
};

// One body part and the pose bone it follows.
struct PuppetPart {
    std::string    Name;
    Ref<Rigidbody> Body;
    Ref<Entity>    Target;
    int            Parent   = -1;
    bool           Attached = true; // false once its limb was torn off
    Vector3        OffsetPosition;  // the part's pose in its target's frame
    Quaternion     OffsetRotation;
    Vector3        BlendFromPosition;
    Quaternion     BlendFromRotation;
};

// An active ragdoll on the root of a humanoid: parts with their own bodies, joined by joints, follow a
// parallel hierarchy of pose bones that the game animates. Kill makes the body limp; Resurrect blends the
// parts back to the pose and drives them again, GetUp does so without the limbs torn off. Tearing off a
// limb (BreakLimb, or a joint breaking under BreakImpulse) removes its parts from the driven set;
// OnJointBreak says which part came off.
//
// While calm (see SetKinematicWhenCalm) the attached parts ride one kinematic carrier per layer, out of
// the physics world's broadphase, joints and all; anything that wakes the puppet or tears a part off
// puts them back first.
//
// A calm puppet whose bones a PoseDriver on its entity poses (and that nothing else moves under the
// root) works its parts' poses out only when something needs them: a contact or sweep test with them, a
// query, a read of a part's transform (drawing it, say) or of its body, a wake. Each step it only notes
// the driver's choice; the driver leaves the bones alone meanwhile; the carriers keep a box that holds
// any pose the driver's motions give. The poses, worked out later, are the ones each step would have
// given.
class Puppet : public Component, private DeferredPlacement, private CarriedPoses {
    enum class JointState : std::uint8_t {
        Out,    // not in the physics world
        In,
        Parked, // taken out while its parts ride a carrier; comes back, torn limb or not, when they leave
    };

    PuppetMode                                      _mode  = PuppetMode::Active;
    PuppetState                                     _state = PuppetState::Alive;
    float                                           _pinWeight    = 1.0f; // share of the position error fixed per step
    float                                           _muscleWeight = 1.0f; // share of the rotation error fixed per step
    float                                           _maxPinAcceleration    = 400.0f;  // units per second²
    float                                           _maxMuscleAcceleration = 4000.0f; // radians per second²
    float                                           _resurrectSeconds = 0.5f;
    float                                           _breakImpulse;
    std::uint32_t                                   _ignoreGroup;
    bool                                            _internalCollisions = false;
    std::vector<PuppetPart>                         _parts;
    std::vector<std::unique_ptr<btTypedConstraint>> _joints; // _joints[i] holds part i to its parent
    std::vector<JointState>                         _jointStates;
    std::vector<std::unique_ptr<PartCarrier>>       _carriers; // kept while empty: a calm spell allocates nothing

    // What carrying a part needs each step, kept apart from the rest of its PuppetPart.
    struct Ride {
        Transform*       Part = nullptr;  // the part's, good while its body rides a carrier
        const Transform* Holder = nullptr; // the part's parent last step, and the bone's (compared, never read after)
        const Transform* BoneHolder = nullptr;
        Ref<Entity>      Target;          // as the part's
        Vector3          OffsetPosition;  // as the part's
        Quaternion       OffsetRotation;
        const Transform* Bone = nullptr;  // its pose bone's this step, when BoneKnown (compared, never read after)
        int              BoneParent = -1; // the part whose bone held this one's last time
        bool             BoneKnown  = false;
        Vector3          BonePosition;    // the bone's pose in the puppet's frame
        Quaternion       BoneRotation;
    };
    std::vector<Ride>         _rides;
    // A part holder's frame in the puppet's, worked out once per calm step for all the parts it holds.
    struct HolderFrame {
        const Transform* Holder   = nullptr;
        bool             Lifted   = false; // false: the chain scales or leaves the root, use world values
        bool             Identity = false; // the holder sits where the root does: local is the pose
        Vector3          Position;
        Quaternion       Inverse;
    };
    std::vector<HolderFrame>  _holders;
    std::vector<std::uint8_t> _aboard;         // which parts ride a carrier, as of MarkAboard
    std::size_t               _aboardCount = 0; // how many, then: only this puppet adds, so fewer means some left
    std::size_t               _waiting     = 0; // attached parts not aboard, then
    bool                      _aboardStale = true; // a part was attached or torn off since
    bool                                            _blending = false;
    float                                           _blendElapsed = 0.0f;
    bool                                            _kinematicWhenCalm = false;
    bool                                            _calm              = false; // carried kinematically for now
    float                                           _calmAfterSeconds  = 1.0f;
    float                                           _disturbedLeft     = 0.0f;

    // Poses left to be worked out (see the class comment).
    Ref<PoseDriver> _driver;
    bool            _allLifted     = false; // the last placed step read bones and holders through local placements alone
    bool            _lazy          = false; // calm steps leave the poses out
    bool            _pending       = false; // the last step's poses are not placed yet
    bool            _beforePending = false; // nor those of the step before it
    bool            _stepChosen    = false;
    bool            _beforeChosen  = false;
    PoseChoice      _stepChoice;   // what the driver had chosen at the last step
    PoseChoice      _beforeChoice; // and at the one before
    Ref<Entity>     _holder;       // the parts' common holder, whose subtree's reads place them first
    // The carriers' boxes for each motion the driver played while calm: all its poses, sampled.
    struct MotionBounds {
        PoseMotion           Motion = PoseMotion::Idle;
        float                Amount = 1.0f;
        std::vector<Vector3> Min, Max; // per carrier, in the root's frame
    };
    std::vector<MotionBounds> _motionBounds;
    std::vector<float>        _boundsKey; // scratch: what BoundsFor's sampling would read, for the shared bounds
    std::size_t               _boundsParts = 0;  // parts aboard when they were worked out
    int                       _boundsInUse = -1;
    bool                      BoundsKey(const PoseChoice& choice);

protected:
    void OnDisable() override;
    void FixedUpdate() override;

public:
    Event<const PuppetPart&> OnJointBreak;

    Puppet();
    ~Puppet() override;

    // Tuning
    float pinWeight() const { return _pinWeight; }
    void  SetPinWeight(float weight);    // 0..1; throws std::invalid_argument outside
    float muscleWeight() const { return _muscleWeight; }
    void  SetMuscleWeight(float weight); // 0..1
    float resurrectSeconds() const { return _resurrectSeconds; }
    void  SetResurrectSeconds(float seconds);
    float breakImpulse() const { return _breakImpulse; }
    void  SetBreakImpulse(float impulse); // joints snap above it; infinite by default
    // Whether the parts collide with one another (joined parts never do). Off by default: a limp body
    // then folds over itself rather than piling up, and costs the physics far fewer pairs.
    bool  internalCollisions() const { return _internalCollisions; }
    void  SetInternalCollisions(bool collide);

    // Parts: the first one added is the root (the pelvis); each later one names its parent.
    int                            AddPart(const std::string& name, Rigidbody& body, Entity& target, int parent,
                                           const PuppetJoint& joint = {});
    const std::vector<PuppetPart>& parts() const { return _parts; }
    const PuppetPart&              part(int index) const { return _parts.at(static_cast<std::size_t>(index)); }
    int                            FindPart(std::string_view name) const; // -1 when none
    // Where a part's pose bone wants it now.
    void                           TargetPose(int index, Vector3& position, Quaternion& rotation) const;

    // Modes and life
    PuppetMode  mode() const { return _mode; }
    void        SetMode(PuppetMode mode);
    // An active puppet that nothing has disturbed for `calmAfterSeconds` follows its pose kinematically,
    // which costs the physics far less; Disturb (a hit about to push a part) makes it active again at once.
    // A crowd of living ragdolls then only simulates the few that are being hit.
    void        SetKinematicWhenCalm(bool enabled, float calmAfterSeconds = 1.0f);
    void        Disturb();
    // Whether the parts are driven as active bodies now (alive, not blending, not calm, active mode).
    bool        isSimulated() const;
    PuppetState state() const { return _state; }
    bool        isBlending() const { return _blending; }
    // Alive and done blending back: the parts follow the pose in the puppet's mode again.
    bool        isStanding() const { return _state == PuppetState::Alive && !_blending; }
    void        Kill();
    // Turns a dead body's attached parts kinematic where they lie, for good: they also sleep in Bullet, so
    // that they wake nothing they touch (an awake kinematic body wakes its neighbours every step: a torn
    // limb lying against it would never sleep) and their boxes are not worked out again each step. Hits
    // still find them. Nothing while alive; Resurrect and GetUp drive them again as usual.
    void        FreezeDead();
    // Brings back every part, torn limbs included, as a pooled humanoid needs.
    void        Resurrect();
    // A knocked-down body getting up: the attached parts blend from where they lie to the pose over
    // resurrectSeconds; torn-off limbs stay off, limp, their joints gone. Nothing while alive.
    void        GetUp();
    // Whether the limp body lies on its back: the root part's forward (the front) faces up.
    bool        LiesFaceUp() const;
    // Moves the root over the lying body before a GetUp, so that the pose rises where the body lies: the
    // root turns about the vertical to face the way the body gets up (feet first from its back, head first
    // from its front, or head first whatever its side with `headFirst`, for a body that crawls off) and
    // moves so that the root part lies at `rootPartAt` in its frame (where the first frame of the get-up
    // pose has it); the root's height stays. The parts, torn limbs included, keep their places. The pose
    // is taken to be unturned under the root.
    void        MoveRootUnderBody(const Vector3& rootPartAt = Vector3::zero, bool headFirst = false);
    // Tears the part and everything below it off the puppet. Throws std::out_of_range for a bad index and
    // std::invalid_argument for the root, which has no joint.
    void        BreakLimb(int index);

private:
    void ApplyMode();
    bool Carrying() const;
    void SyncCarriers(const btTransform& frame);
    void ReleaseCarriers();
    void MarkAboard();
    void Carry();
    bool DeferStep(const btTransform& frame);
    void StartDeferring();
    void StopDeferring();
    void Settle();
    void PlaceNow() override { Settle(); }
    void PlaceCarried() override { Settle(); }
    PoseDriver* Driver();
    int  BoundsFor(const PoseChoice& choice);
    void UseBounds(const PoseChoice& choice);
    void BonesInFrame(const Transform& root, bool rigidRoot, const Vector3& rootPosition, const Quaternion& rootRotation);
    void BoneInFrame(std::size_t index, const Transform& root, bool rigidRoot, const Vector3& rootPosition,
                     const Quaternion& rootRotation);
    const HolderFrame& HolderOf(const Transform* holder, const Transform& root, bool rigidRoot);
    void PlacePart(Ride& ride, const Vector3& position, const Quaternion& rotation, const Transform& root,
                   bool rigidRoot, const Vector3& rootPosition, const Quaternion& rootRotation);
    PartCarrier* CarrierOf(const Rigidbody& body) const;
    PartCarrier& CarrierFor(int layer, const btTransform& frame);
    void AddJoint(int index);
    void RemoveJoint(int index);
    void ParkJoint(int index);
    void EnsureJoints();
    void CheckJoints();
    void Drive(int index);
    void Blend();
    void BlendBack(bool tornLimbsToo);
    bool IsInLimb(int index, int limbRoot) const;
};

} // namespace engine
