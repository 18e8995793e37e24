#include "engine/physics/Puppet.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "engine/anim/PoseDriver.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/BulletWorld.hpp"
#include "engine/physics/PartCarrier.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

namespace {

btMatrix3x3 Basis(const Vector3& x, const Vector3& y, const Vector3& z) {
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// Bullet's joint frame: x along the bone (the twist axis), z the hinge axis.
btTransform JointFrame(const PuppetJoint& joint) {
    const Vector3 x = joint.Bone.normalized();
    if (x == Vector3::zero) throw std::invalid_argument("A puppet joint needs a bone direction");
    Vector3 z = Vector3::ProjectOnPlane(joint.HingeAxis, x).normalized();
    if (z == Vector3::zero) z = Vector3::Cross(x, std::fabs(x.y) < 0.9f ? Vector3::up : Vector3::right).normalized();
    return btTransform(Basis(x, Vector3::Cross(z, x), z), ToBt(joint.Pivot));
}

btTransform PoseOf(const Transform& t) { return ToBt(t.position(), t.rotation()); }

// The turn taking `from` to `to`, as an axis scaled by the angle in radians.
Vector3 TurnBetween(const Quaternion& from, const Quaternion& to) {
    Quaternion turn = to * Quaternion::Inverse(from);
    if (turn.w < 0.0f) turn = Quaternion(-turn.x, -turn.y, -turn.z, -turn.w);
    const Vector3 axis(turn.x, turn.y, turn.z);
    const float   sine = axis.magnitude();
    if (sine < 1e-6f) return axis * 2.0f;
    return axis * (2.0f * std::atan2(sine, turn.w) / sine);
}

// A transform's fields span a few cache lines.
void Prefetch(const Transform* t) {
    const auto at = reinterpret_cast<std::uintptr_t>(t);
    if (!at) return;
    __builtin_prefetch(reinterpret_cast<const void*>(at));
    __builtin_prefetch(reinterpret_cast<const void*>(at + 64));
}

bool Unscaled(const Transform& t) {
    const Vector3& scale = t.localScale();
    return scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f;
}

// Takes a pose in `t`'s frame up to `root`'s through the local placements on the way; false when the
// chain leaves the root's subtree or scales, where only world placements tell.
bool LiftToRoot(const Transform* t, const Transform& root, Vector3& position, Quaternion& rotation) {
    for (; t != &root; t = t->parent()) {
        if (!t || !Unscaled(*t)) return false;
        const Vector3&    p = t->localPosition();
        const Quaternion& q = t->localRotation();
        // Grouping entities (a ragdoll's, a limb's) sit at their parent's origin, unturned.
        const bool turned = q.x != 0.0f || q.y != 0.0f || q.z != 0.0f || q.w != 1.0f;
        if (turned) {
            position = q * position;
            rotation = q * rotation;
        }
        position += p;
    }
    return true;
}

void CheckWeight(float weight, const char* what) {
    if (!(weight >= 0.0f && weight <= 1.0f)) throw std::invalid_argument(std::string("Puppet ") + what + " must lie in 0..1");
}

} // namespace

Puppet::Puppet() : _breakImpulse(std::numeric_limits<float>::infinity()), _ignoreGroup(Rigidbody::NewIgnoreGroup()) {}

Puppet::~Puppet() {
    ReleaseCarriers();
    for (const auto& carrier : _carriers) carrier->SetPlacer(nullptr);
    for (std::size_t i = 0; i < _joints.size(); ++i) RemoveJoint(static_cast<int>(i));
}

// ---- tuning ----------------------------------------------------------------

void Puppet::SetPinWeight(float weight) {
    CheckWeight(weight, "pin weight");
    _pinWeight = weight;
}

void Puppet::SetMuscleWeight(float weight) {
    CheckWeight(weight, "muscle weight");
    _muscleWeight = weight;
}

void Puppet::SetResurrectSeconds(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) throw std::invalid_argument("Puppet resurrect time must not be negative");
    _resurrectSeconds = seconds;
}

void Puppet::SetBreakImpulse(float impulse) {
    if (!(impulse > 0.0f)) throw std::invalid_argument("Puppet break impulse must be positive");
    _breakImpulse = impulse;
    for (const auto& joint : _joints)
        if (joint) joint->setBreakingImpulseThreshold(impulse);
}

// ---- parts -----------------------------------------------------------------

void Puppet::SetInternalCollisions(bool collide) {
    _internalCollisions = collide;
    for (const auto& part : _parts)
        if (Rigidbody* body = part.Body.Get()) body->SetIgnoreGroup(collide ? 0 : _ignoreGroup);
}

int Puppet::AddPart(const std::string& name, Rigidbody& body, Entity& target, int parent, const PuppetJoint& joint) {
    const int index = static_cast<int>(_parts.size());
    if (index == 0 && parent != -1) throw std::invalid_argument("The first puppet part is the root and has no parent");
    if (index > 0 && (parent < 0 || parent >= index))
        throw std::invalid_argument("Puppet part \"" + name + "\" needs a parent added before it");

    PuppetPart part;
    part.Name   = name;
    part.Body   = &body;
    part.Target = &target;
    part.Parent = parent;
    body.SetIgnoreGroup(_internalCollisions ? 0 : _ignoreGroup);
    const Transform& bone    = target.transform();
    const Quaternion inverse = Quaternion::Inverse(bone.rotation());
    part.OffsetPosition      = inverse * (body.transform().position() - bone.position());
    part.OffsetRotation      = (inverse * body.transform().rotation()).normalized();

    std::unique_ptr<btTypedConstraint> constraint;
    if (parent >= 0) {
        Rigidbody&        parentBody = *_parts[static_cast<std::size_t>(parent)].Body;
        const btTransform world      = JointFrame(joint);
        const btTransform inParent   = PoseOf(parentBody.transform()).inverse() * world;
        const btTransform inChild    = PoseOf(body.transform()).inverse() * world;
        if (joint.Type == PuppetJoint::Kind::Hinge) {
            auto hinge = std::make_unique<btHingeConstraint>(*parentBody.bulletBody(), *body.bulletBody(), inParent, inChild);
            hinge->setLimit(joint.MinDegrees * Mathf::Deg2Rad, joint.MaxDegrees * Mathf::Deg2Rad);
            constraint = std::move(hinge);
        } else {
            auto cone = std::make_unique<btConeTwistConstraint>(*parentBody.bulletBody(), *body.bulletBody(), inParent, inChild);
            cone->setLimit(joint.SwingDegrees * Mathf::Deg2Rad, joint.SwingDegrees * Mathf::Deg2Rad,
                           joint.TwistDegrees * Mathf::Deg2Rad);
            constraint = std::move(cone);
        }
        constraint->setBreakingImpulseThreshold(_breakImpulse);
    }
    Ride ride;
    ride.Part           = &body.transform();
    ride.Target         = part.Target;
    ride.OffsetPosition = part.OffsetPosition;
    ride.OffsetRotation = part.OffsetRotation;
    _rides.push_back(ride);
    _parts.push_back(std::move(part));
    _aboardStale = true;
    _joints.push_back(std::move(constraint));
    _jointStates.push_back(JointState::Out);

    if (_state == PuppetState::Dead || _blending) body.SetIsKinematic(_blending);
    else body.SetIsKinematic(_mode == PuppetMode::Kinematic || _calm);
    AddJoint(index);
    return index;
}

int Puppet::FindPart(std::string_view name) const {
    for (std::size_t i = 0; i < _parts.size(); ++i)
        if (_parts[i].Name == name) return static_cast<int>(i);
    return -1;
}

void Puppet::TargetPose(int index, Vector3& position, Quaternion& rotation) const {
    const PuppetPart& p = part(index);
    const Entity*     target = p.Target.Get();
    if (!target) {
        const Rigidbody* body = p.Body.Get();
        position = body ? body->position() : Vector3::zero;
        rotation = body ? body->rotation() : Quaternion::identity;
        return;
    }
    const Transform& bone = target->transform();
    position = bone.position() + bone.rotation() * p.OffsetPosition;
    rotation = (bone.rotation() * p.OffsetRotation).normalized();
}

bool Puppet::IsInLimb(int index, int limbRoot) const {
    for (int i = index; i >= 0; i = _parts[static_cast<std::size_t>(i)].Parent)
        if (i == limbRoot) return true;
    return false;
}

// ---- joints ----------------------------------------------------------------

void Puppet::AddJoint(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (!_joints[i] || _jointStates[i] == JointState::In) return;
    // A parked joint comes back even inside a limb torn off meanwhile, which keeps its inner joints.
    if (_jointStates[i] == JointState::Out && !_parts[i].Attached) return;
    const Rigidbody* child  = _parts[i].Body.Get();
    const Rigidbody* parent = _parts[static_cast<std::size_t>(_parts[i].Parent)].Body.Get();
    if (!child || !parent || !child->isInWorld() || !parent->isInWorld() || child->isCarried() || parent->isCarried())
        return;
    _joints[i]->setEnabled(true);
    PhysicsWorld::Instance().dynamicsWorld().addConstraint(_joints[i].get(), true); // joined parts never collide
    _jointStates[i] = JointState::In;
}

void Puppet::RemoveJoint(int index) {
    const auto i = static_cast<std::size_t>(index);
    const bool inWorld = _jointStates[i] == JointState::In;
    _jointStates[i] = JointState::Out;
    if (!inWorld) return;
    // A part destroyed already took its joint out of the world (and its body is gone).
    if (!_parts[i].Body.Get() || !_parts[static_cast<std::size_t>(_parts[i].Parent)].Body.Get()) return;
    PhysicsWorld::Instance().dynamicsWorld().removeConstraint(_joints[i].get());
}

void Puppet::ParkJoint(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (_jointStates[i] != JointState::In) return;
    RemoveJoint(index);
    _jointStates[i] = JointState::Parked;
}

void Puppet::EnsureJoints() {
    for (std::size_t i = 0; i < _joints.size(); ++i) AddJoint(static_cast<int>(i));
}

// Bullet disables a joint that took more than the break impulse, and the physics world one whose body
// left; either way the limb below it is off. A parked joint is off when one of its bodies left physics.
void Puppet::CheckJoints() {
    for (std::size_t i = 0; i < _joints.size(); ++i) {
        if (_jointStates[i] == JointState::Out) continue;
        if (_jointStates[i] == JointState::In && _joints[i]->isEnabled()) continue;
        if (_jointStates[i] == JointState::Parked) {
            // A body leaving physics leaves its carrier first.
            if (_aboard[i] && _aboard[static_cast<std::size_t>(_parts[i].Parent)]) continue;
            const Rigidbody* child  = _parts[i].Body.Get();
            const Rigidbody* parent = _parts[static_cast<std::size_t>(_parts[i].Parent)].Body.Get();
            if (child && parent && child->isInWorld() && parent->isInWorld()) continue;
        }
        if (_parts[i].Attached) {
            BreakLimb(static_cast<int>(i));
            MarkAboard();
        } else {
            RemoveJoint(static_cast<int>(i)); // inside a limb already torn off: only forget it
        }
    }
}

void Puppet::OnDisable() {
    ReleaseCarriers();
    for (std::size_t i = 0; i < _joints.size(); ++i) RemoveJoint(static_cast<int>(i));
}

// ---- life ------------------------------------------------------------------

void Puppet::SetMode(PuppetMode mode) {
    _mode = mode;
    ApplyMode();
}

void Puppet::SetKinematicWhenCalm(bool enabled, float calmAfterSeconds) {
    if (!std::isfinite(calmAfterSeconds) || calmAfterSeconds < 0.0f)
        throw std::invalid_argument("Puppet calm time must not be negative");
    _kinematicWhenCalm = enabled;
    _calmAfterSeconds  = calmAfterSeconds;
    _calm              = enabled;
    _disturbedLeft     = 0.0f;
    ApplyMode();
}

void Puppet::Disturb() {
    if (!_kinematicWhenCalm || _state != PuppetState::Alive) return;
    _disturbedLeft = _calmAfterSeconds;
    if (!_calm) return;
    _calm = false;
    ApplyMode();
}

bool Puppet::isSimulated() const {
    return _state == PuppetState::Alive && !_blending && !_calm && _mode == PuppetMode::Active;
}

void Puppet::ApplyMode() {
    if (_state != PuppetState::Alive || _blending) return;
    if (!Carrying()) ReleaseCarriers();
    const bool kinematic = _mode == PuppetMode::Kinematic || _calm;
    for (const PuppetPart& p : _parts) {
        Rigidbody* body = p.Body.Get();
        if (!body || !p.Attached) continue;
        body->SetIsKinematic(kinematic);
    }
    EnsureJoints(); // the parked ones, when the parts left their carriers
}

void Puppet::Kill() {
    if (_state == PuppetState::Dead) return;
    _state    = PuppetState::Dead;
    _blending = false;
    ReleaseCarriers();
    for (const PuppetPart& p : _parts)
        if (Rigidbody* body = p.Body.Get()) body->SetIsKinematic(false);
    EnsureJoints();
}

void Puppet::FreezeDead() {
    if (_state != PuppetState::Dead) return;
    for (const PuppetPart& p : _parts) {
        Rigidbody* body = p.Body.Get();
        if (!body || !p.Attached || !body->isActiveAndEnabled()) continue;
        body->SetIsKinematic(true);
        body->bulletBody()->forceActivationState(ISLAND_SLEEPING);
    }
}

void Puppet::Resurrect() {
    if (_state == PuppetState::Alive && !_blending) return;
    BlendBack(true);
}

void Puppet::GetUp() {
    if (_state == PuppetState::Alive) return;
    BlendBack(false);
}

void Puppet::BlendBack(bool tornLimbsToo) {
    _state         = PuppetState::Alive;
    _blending      = true;
    _blendElapsed  = 0.0f;
    _calm          = _kinematicWhenCalm;
    _disturbedLeft = 0.0f;
    _aboardStale = true;
    for (PuppetPart& p : _parts) {
        if (tornLimbsToo) p.Attached = true;
        Rigidbody* body = p.Body.Get();
        if (!body || !p.Attached) continue;
        p.BlendFromPosition = body->position();
        p.BlendFromRotation = body->rotation();
        body->SetIsKinematic(true); // carried along the blend, whatever lies in the way
    }
    EnsureJoints();
}

bool Puppet::LiesFaceUp() const {
    const Rigidbody* root = _parts.empty() ? nullptr : _parts.front().Body.Get();
    return root && (root->rotation() * Vector3::forward).y > 0.0f;
}

void Puppet::MoveRootUnderBody(const Vector3& rootPartAt, bool headFirst) {
    const Rigidbody* rootPart = _parts.empty() ? nullptr : _parts.front().Body.Get();
    if (!rootPart) return;
    const Quaternion lying = rootPart->rotation();
    // Lying flat the spine gives the way; sitting or kneeling it hardly leans, and the front does.
    Vector3 heading = Vector3::ProjectOnPlane(lying * Vector3::up, Vector3::up);
    if (!headFirst && LiesFaceUp()) heading = -heading;
    if (heading.sqrMagnitude() < 0.04f) heading = Vector3::ProjectOnPlane(lying * Vector3::forward, Vector3::up);
    if (heading.sqrMagnitude() < 1e-8f) heading = transform().forward();

    struct Placement {
        Transform* Part;
        Vector3    Position;
        Quaternion Rotation;
    };
    std::vector<Placement> placed;
    placed.reserve(_parts.size());
    for (const PuppetPart& p : _parts)
        if (Rigidbody* body = p.Body.Get()) placed.push_back({&body->transform(), body->transform().position(), body->transform().rotation()});

    Transform&       root     = transform();
    const Quaternion rotation = Quaternion::LookRotation(heading.normalized(), Vector3::up);
    Vector3          position = rootPart->position() - rotation * rootPartAt;
    position.y                = root.position().y;
    root.SetPositionAndRotation(position, rotation);
    for (const Placement& p : placed) p.Part->SetPositionAndRotation(p.Position, p.Rotation);
}

void Puppet::BreakLimb(int index) {
    if (index < 0 || index >= static_cast<int>(_parts.size()))
        throw std::out_of_range("Puppet has no part " + std::to_string(index));
    if (_parts[static_cast<std::size_t>(index)].Parent < 0)
        throw std::invalid_argument("The root part \"" + _parts.front().Name + "\" has no joint to break");
    if (!_parts[static_cast<std::size_t>(index)].Attached) return;
    RemoveJoint(index);
    _aboardStale = true;
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        if (!IsInLimb(static_cast<int>(i), index)) continue;
        _parts[i].Attached = false;
        Rigidbody* body = _parts[i].Body.Get();
        if (!body) continue;
        if (PartCarrier* carrier = CarrierOf(*body)) carrier->Release(*body);
        body->SetIsKinematic(false);
    }
    EnsureJoints(); // a limb torn off a calm puppet keeps its inner joints
    OnJointBreak.Raise(_parts[static_cast<std::size_t>(index)]);
}

// ---- carriers --------------------------------------------------------------

// Calm and otherwise driven as active bodies: the parts follow the pose and nothing pushes them.
bool Puppet::Carrying() const {
    return _calm && _state == PuppetState::Alive && !_blending && _mode == PuppetMode::Active;
}

PartCarrier* Puppet::CarrierOf(const Rigidbody& body) const {
    PartCarrier* carrier = body.carrier();
    for (const auto& mine : _carriers)
        if (mine.get() == carrier) return carrier;
    return nullptr;
}

PartCarrier& Puppet::CarrierFor(int layer, const btTransform& frame) {
    for (const auto& carrier : _carriers)
        if (carrier->layer() == layer) return *carrier;
    PartCarrier& carrier = *_carriers.emplace_back(std::make_unique<PartCarrier>(PhysicsWorld::Instance(), layer));
    carrier.BeginStep(frame);
    return carrier;
}

// Each step while carrying: attached parts that may ride a carrier of their layer get on, their joints
// parked. Leaving happens where the puppet wakes, dies or loses a limb, where a body leaves physics and
// where the physics world finds a carried body on another layer than its carrier's.
void Puppet::SyncCarriers(const btTransform& frame) {
    if (!Carrying() || _waiting == 0) return;
    const PhysicsWorld& physics = PhysicsWorld::Instance();
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        if (!_parts[i].Attached || _aboard[i]) continue;
        Rigidbody* body = _parts[i].Body.Get();
        if (!body || body->isCarried() || !body->isKinematic() || !body->isInWorld()) continue;
        const int layer = body->entity().layer();
        if (physics.ControllersMayMeetLayer(layer)) continue;
        ParkJoint(static_cast<int>(i));
        for (std::size_t j = i + 1; j < _parts.size(); ++j)
            if (_parts[j].Parent == static_cast<int>(i)) ParkJoint(static_cast<int>(j));
        if (!PartCarrier::CanCarry(*body)) continue;
        CarrierFor(layer, frame).Add(*body, static_cast<int>(i));
        _aboard[i] = 1;
        ++_aboardCount;
        --_waiting;
    }
}

void Puppet::ReleaseCarriers() {
    StopDeferring();
    for (const auto& carrier : _carriers) carrier->ReleaseAll();
}

void Puppet::MarkAboard() {
    std::size_t riding = 0;
    for (const auto& carrier : _carriers) riding += carrier->size();
    if (!_aboardStale && riding == _aboardCount) return;
    _aboard.assign(_parts.size(), 0);
    for (const auto& carrier : _carriers)
        for (std::size_t k = 0; k < carrier->size(); ++k) _aboard[static_cast<std::size_t>(carrier->tagAt(k))] = 1;
    _aboardCount = riding;
    _waiting     = 0;
    for (std::size_t i = 0; i < _parts.size(); ++i)
        if (_parts[i].Attached && !_aboard[i]) ++_waiting;
    _aboardStale = false;
}

// The bone's pose in the puppet's frame (its root's, unscaled), from the local placements between them: a
// bone under another part's bone starts from that one's. A pose hierarchy that leaves the root or
// scales on the way is read from world placements instead.
void Puppet::BoneInFrame(std::size_t index, const Transform& root, bool rigidRoot, const Vector3& rootPosition,
                         const Quaternion& rootRotation) {
    Ride& ride     = _rides[index];
    ride.BoneKnown = false;
    const Entity* target = ride.Target.Get();
    if (!target) return;
    const Transform& bone     = target->transform();
    const Transform* up       = bone.parent();
    Vector3          position = bone.localPosition();
    Quaternion       rotation = bone.localRotation();
    bool             found    = false;
    if (rigidRoot) {
        auto parent = static_cast<std::size_t>(ride.BoneParent);
        if (ride.BoneParent < 0 || parent >= index || !_rides[parent].BoneKnown || _rides[parent].Bone != up) {
            ride.BoneParent = -1;
            for (std::size_t j = 0; j < index; ++j)
                if (_rides[j].BoneKnown && _rides[j].Bone == up) {
                    ride.BoneParent = static_cast<int>(j);
                    break;
                }
            parent = static_cast<std::size_t>(ride.BoneParent);
        }
        if (ride.BoneParent >= 0 && Unscaled(*up)) {
            const Ride& above = _rides[parent];
            position          = above.BonePosition + above.BoneRotation * position;
            rotation          = above.BoneRotation * rotation;
            found             = true;
        } else {
            found = LiftToRoot(up, root, position, rotation);
        }
    }
    if (!found) {
        _allLifted               = false;
        const Quaternion inverse = Quaternion::Inverse(rootRotation);
        position                 = inverse * (bone.position() - rootPosition);
        rotation                 = inverse * bone.rotation();
    }
    ride.Bone         = &bone;
    ride.BoneHolder   = up;
    ride.BonePosition = position;
    ride.BoneRotation = rotation;
    ride.BoneKnown    = true;
}

// Writes the part's placement under its parent straight from its pose in the puppet's frame: what the
// transform's world values would be is worked out only when someone reads them.
const Puppet::HolderFrame& Puppet::HolderOf(const Transform* holder, const Transform& root, bool rigidRoot) {
    for (const HolderFrame& known : _holders)
        if (known.Holder == holder) return known;
    HolderFrame& frame = _holders.emplace_back();
    frame.Holder       = holder;
    Vector3    position = Vector3::zero;
    Quaternion rotation = Quaternion::identity;
    frame.Lifted        = rigidRoot && LiftToRoot(holder, root, position, rotation);
    frame.Identity      = frame.Lifted && position.x == 0.0f && position.y == 0.0f && position.z == 0.0f &&
                     rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f && rotation.w == 1.0f;
    frame.Position      = position;
    frame.Inverse       = Quaternion::Inverse(rotation);
    if (!frame.Lifted) _allLifted = false;
    return frame;
}

void Puppet::PlacePart(Ride& ride, const Vector3& position, const Quaternion& rotation, const Transform& root,
                       bool rigidRoot, const Vector3& rootPosition, const Quaternion& rootRotation) {
    Transform& part          = *ride.Part;
    ride.Holder              = part.parent();
    const HolderFrame& frame = HolderOf(ride.Holder, root, rigidRoot);
    if (frame.Identity) {
        part.SetLocalPositionAndRotation(position, rotation);
    } else if (frame.Lifted) {
        part.SetLocalPositionAndRotation(frame.Inverse * (position - frame.Position), frame.Inverse * rotation);
    } else {
        part.SetPositionAndRotation(rootPosition + rootRotation * position, (rootRotation * rotation).normalized());
    }
}

// A calm step: the carriers take the root's frame, the parts riding them their poses in it, and the
// rest (parts no carrier may take) are moved as kinematic bodies.
void Puppet::Carry() {
    const Transform&  root         = transform();
    const Vector3     rootPosition = root.position();
    const Quaternion  rootRotation = root.rotation();
    const Vector3     rootScale    = root.lossyScale();
    const bool        rigidRoot    = rootScale.x == 1.0f && rootScale.y == 1.0f && rootScale.z == 1.0f;
    const btTransform frame        = ToBt(rootPosition, rootRotation);
    if (_lazy && rigidRoot && DeferStep(frame)) return;
    StopDeferring();
    _allLifted = rigidRoot;
    for (const auto& carrier : _carriers) carrier->BeginStep(frame);
    MarkAboard();
    SyncCarriers(frame);

    // Each part and bone lives in its own entity somewhere on the heap: ask for them all at once.
    for (std::size_t i = 0; i < _rides.size(); ++i) {
        if (!_aboard[i]) continue;
        Prefetch(_rides[i].Part);
        Prefetch(_rides[i].Holder);
        Prefetch(_rides[i].Bone); // last step's; a bone gone since costs only the fetch
        Prefetch(_rides[i].BoneHolder);
    }
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        if (_aboard[i]) BoneInFrame(i, root, rigidRoot, rootPosition, rootRotation);
        else _rides[i].BoneKnown = false;
    }
    _holders.clear();
    for (const auto& carrier : _carriers) {
        for (std::size_t k = 0; k < carrier->size(); ++k) {
            const auto        index = static_cast<std::size_t>(carrier->tagAt(k));
            Ride&             ride  = _rides[index];
            if (!ride.BoneKnown) { // its bone is gone: it stays where it is
                carrier->Hold(k);
                continue;
            }
            const Vector3    position = ride.BonePosition + ride.BoneRotation * ride.OffsetPosition;
            const Quaternion rotation = (ride.BoneRotation * ride.OffsetRotation).normalized();
            carrier->Move(k, ToBt(position, rotation));
            PlacePart(ride, position, rotation, root, rigidRoot, rootPosition, rootRotation);
        }
    }
    if (_waiting > 0)
        for (std::size_t i = 0; i < _parts.size(); ++i)
            if (_parts[i].Attached && !_aboard[i]) Drive(static_cast<int>(i));
    for (const auto& carrier : _carriers) carrier->Follow();
    StartDeferring();
}

// ---- poses left out --------------------------------------------------------

// Looked for again while there is none: a driver may come after the puppet.
PoseDriver* Puppet::Driver() {
    if (!_driver.Get())
        if (PoseDriver* driver = GetComponent<PoseDriver>()) _driver = driver;
    return _driver.Get();
}

// After a placed calm step: the following ones may leave the poses out when every attached part rides a
// carrier, under one holder below the root, the bones are read through local placements alone and a
// driver poses them. The carriers' boxes then hold every pose of the motion played (see BoundsFor).
void Puppet::StartDeferring() {
    if (_lazy || !Carrying() || _waiting > 0 || _aboardCount == 0 || !_allLifted || _aboard.empty() || !_aboard[0])
        return;
    PoseDriver* driver = Driver();
    if (!driver) return;
    // The parts' nearest common holder, below the root (whose own reads must not wait for the parts).
    const Transform* holder = nullptr;
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        if (!_aboard[i]) continue;
        const Ride& ride = _rides[i];
        if (!ride.BoneKnown || !ride.Part || !ride.Part->parent()) return;
        if (!holder) holder = ride.Part->parent();
        while (holder && !ride.Part->IsChildOf(*holder)) holder = holder->parent();
    }
    if (!holder || holder == &transform() || !holder->IsChildOf(transform())) return;
    for (const auto& carrier : _carriers)
        if (carrier->hasTriggers()) return; // they follow their bodies each step
    PoseChoice choice;
    if (!driver->CurrentChoice(choice)) return;
    for (const auto& carrier : _carriers) carrier->SetPlacer(this);
    _boundsInUse = -1;
    UseBounds(choice);
    _holder        = &holder->entity();
    _lazy          = true;
    _pending       = false;
    _beforePending = false;
    driver->SetDeferred(true);
}

void Puppet::StopDeferring() {
    if (!_lazy) return;
    Settle();
    _lazy = false;
    if (Entity* holder = _holder.Get()) holder->transform().DeferPlacement(nullptr);
    _holder.Reset(nullptr);
    for (const auto& carrier : _carriers) carrier->ClearFixedBox();
    if (PoseDriver* driver = _driver.Get()) driver->SetDeferred(false); // the bones take the current pose
}

// A calm step that leaves its poses out: the carriers take the root's frame and the driver's choice is
// noted. False when the puppet may not leave them out any more.
bool Puppet::DeferStep(const btTransform& frame) {
    PoseDriver* driver = _driver.Get();
    Entity*     holder = _holder.Get();
    PoseChoice  choice;
    if (!driver || !driver->deferred() || !holder || _waiting > 0 || !driver->CurrentChoice(choice)) return false;
    for (const auto& carrier : _carriers) carrier->BeginStep(frame, !_pending);
    _beforePending = _pending;
    _beforeChoice  = _stepChoice;
    _beforeChosen  = _stepChosen;
    _stepChoice    = choice;
    _stepChosen    = true;
    for (const auto& carrier : _carriers) carrier->Defer(); // first: a new motion's box holds none of the last step's poses
    UseBounds(_stepChoice);
    _pending       = true;
    holder->transform().DeferPlacement(this);
    return true;
}

namespace {

// Bounds worked out by one puppet, for every puppet whose sampling would read the same numbers to a
// tenth of a millimetre: a horde of one template playing one motion samples it once. (Its members' bones
// differ in the last bits, from where each was built.) Held by value and compared whole, so a build
// that differs by more never borrows another's; a few hundred kinds at most are kept.
struct SharedBounds {
    std::vector<float>   Key;
    std::vector<Vector3> Min, Max;
};

std::unordered_multimap<std::size_t, SharedBounds>& AllSharedBounds() {
    static std::unordered_multimap<std::size_t, SharedBounds> shared;
    return shared;
}

constexpr std::size_t MostSharedBounds = 512;

constexpr float KeyGrain = 1e-4f;

void Quantize(std::vector<float>& key) {
    for (float& f : key) f = std::round(f / KeyGrain) + 0.0f; // -0 as 0, for the hash
}

std::size_t HashOf(const std::vector<float>& key) {
    std::size_t hash = key.size();
    for (const float f : key) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    }
    return hash;
}

} // namespace

// What the sampling below reads, as numbers: the motion, each carried part's bone and offset and shapes,
// posed at two points of the motion (bones chained from the root are the rig's alone, so two puppets
// that agree there agree everywhere). The last point is the sampling's last, so the bones are left as it
// leaves them. False when the poses are not the rig's alone.
bool Puppet::BoundsKey(const PoseChoice& choice) {
    PoseDriver* driver = _driver.Get();
    if (!driver) return false;
    _boundsKey.clear();
    _boundsKey.push_back(static_cast<float>(static_cast<int>(choice.Motion)));
    _boundsKey.push_back(choice.Amount);
    const Transform& root   = transform();
    const bool       before = _allLifted;
    _allLifted              = true;
    for (const float time : {0.3f, 1.0f}) {
        PoseChoice at     = choice;
        at.NormalizedTime = time;
        at.Loop           = false;
        driver->PoseFor(at);
        BonesInFrame(root, true, root.position(), root.rotation());
        for (const auto& carrier : _carriers) {
            _boundsKey.push_back(static_cast<float>(carrier->size()));
            for (std::size_t k = 0; k < carrier->size(); ++k) {
                const Ride& ride = _rides[static_cast<std::size_t>(carrier->tagAt(k))];
                _boundsKey.push_back(static_cast<float>(carrier->tagAt(k)));
                if (!ride.BoneKnown) continue;
                const Vector3    p = ride.BonePosition, o = ride.OffsetPosition;
                const Quaternion r = ride.BoneRotation, q = ride.OffsetRotation;
                _boundsKey.insert(_boundsKey.end(), {p.x, p.y, p.z, r.x, r.y, r.z, r.w, o.x, o.y, o.z, q.x, q.y, q.z, q.w});
                if (time == 1.0f) carrier->AppendShapeKey(k, _boundsKey);
            }
        }
    }
    Quantize(_boundsKey);
    // A bone placed from the world would tie the numbers to where the puppet stands.
    const bool lifted = _allLifted;
    _allLifted        = before && lifted; // as the sampling would have left it
    return lifted;
}

// A motion's poses, sampled densely enough that a pose between two samples strays from the bound by
// well under the margin; worked out once per motion and kept while no more parts ride than then.
int Puppet::BoundsFor(const PoseChoice& choice) {
    if (_aboardCount > _boundsParts) {
        _motionBounds.clear();
        _boundsParts = _aboardCount;
        _boundsInUse = -1;
    }
    for (std::size_t b = 0; b < _motionBounds.size(); ++b)
        if (_motionBounds[b].Motion == choice.Motion && _motionBounds[b].Amount == choice.Amount) return static_cast<int>(b);
    auto&             shared = AllSharedBounds();
    const bool        keyed  = BoundsKey(choice);
    const std::size_t hash   = keyed ? HashOf(_boundsKey) : 0;
    if (keyed) {
        const auto [from, to] = shared.equal_range(hash);
        for (auto it = from; it != to; ++it) {
            if (it->second.Key != _boundsKey) continue;
            MotionBounds& bounds = _motionBounds.emplace_back();
            bounds.Motion        = choice.Motion;
            bounds.Amount        = choice.Amount;
            bounds.Min           = it->second.Min;
            bounds.Max           = it->second.Max;
            return static_cast<int>(_motionBounds.size() - 1);
        }
    }
    constexpr int   Samples = 48;
    constexpr float Margin  = 0.05f;
    const float     huge    = std::numeric_limits<float>::max();
    std::vector<btVector3> mins(_carriers.size(), btVector3(huge, huge, huge));
    std::vector<btVector3> maxs(_carriers.size(), btVector3(-huge, -huge, -huge));
    PoseDriver*      driver = _driver.Get();
    const Transform& root   = transform();
    for (int i = 0; i <= Samples && driver; ++i) {
        PoseChoice at     = choice;
        at.NormalizedTime = static_cast<float>(i) / Samples;
        at.Loop           = false; // the whole cycle, its end included
        driver->PoseFor(at);
        BonesInFrame(root, true, root.position(), root.rotation());
        for (std::size_t c = 0; c < _carriers.size(); ++c)
            for (std::size_t k = 0; k < _carriers[c]->size(); ++k) {
                const Ride& ride = _rides[static_cast<std::size_t>(_carriers[c]->tagAt(k))];
                if (!ride.BoneKnown) continue;
                const btTransform pose = ToBt(ride.BonePosition + ride.BoneRotation * ride.OffsetPosition,
                                              (ride.BoneRotation * ride.OffsetRotation).normalized());
                _carriers[c]->GrowBox(k, pose, mins[c], maxs[c]);
            }
    }
    MotionBounds& bounds = _motionBounds.emplace_back();
    bounds.Motion        = choice.Motion;
    bounds.Amount        = choice.Amount;
    for (std::size_t c = 0; c < _carriers.size(); ++c) {
        bounds.Min.push_back(FromBt(mins[c]) - Vector3(Margin, Margin, Margin));
        bounds.Max.push_back(FromBt(maxs[c]) + Vector3(Margin, Margin, Margin));
    }
    if (keyed && shared.size() < MostSharedBounds) shared.emplace(hash, SharedBounds{_boundsKey, bounds.Min, bounds.Max});
    return static_cast<int>(_motionBounds.size() - 1);
}

void Puppet::UseBounds(const PoseChoice& choice) {
    const int b = BoundsFor(choice);
    if (b == _boundsInUse) return;
    _boundsInUse = b;
    const MotionBounds& bounds = _motionBounds[static_cast<std::size_t>(b)];
    for (std::size_t c = 0; c < _carriers.size() && c < bounds.Min.size(); ++c)
        if (!_carriers[c]->empty() && bounds.Min[c].x <= bounds.Max[c].x)
            _carriers[c]->SetFixedBox(ToBt(bounds.Min[c]), ToBt(bounds.Max[c]));
}

void Puppet::BonesInFrame(const Transform& root, bool rigidRoot, const Vector3& rootPosition, const Quaternion& rootRotation) {
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        if (_aboard[i]) BoneInFrame(i, root, rigidRoot, rootPosition, rootRotation);
        else _rides[i].BoneKnown = false;
    }
}

static bool SameChoice(const PoseChoice& a, const PoseChoice& b) {
    return a.Motion == b.Motion && a.NormalizedTime == b.NormalizedTime && a.Loop == b.Loop && a.Amount == b.Amount;
}

// The poses of the last step, as a placed step would have given them: the bones posed as the driver had
// chosen then, read as Carry reads them; the step before's too when it was left out, for the motion.
void Puppet::Settle() {
    if (!_pending) return;
    _pending = false;
    for (const auto& carrier : _carriers) carrier->ClearPending();
    PoseDriver*      driver       = _driver.Get();
    const Transform& root         = transform();
    const Vector3    rootPosition = root.position();
    const Quaternion rootRotation = root.rotation();
    const bool       sameBefore   = _beforePending && _beforeChosen == _stepChosen && SameChoice(_beforeChoice, _stepChoice);
    if (_beforePending && !sameBefore) {
        if (driver && _beforeChosen) driver->PoseFor(_beforeChoice);
        BonesInFrame(root, true, rootPosition, rootRotation);
        for (const auto& carrier : _carriers)
            for (std::size_t k = 0; k < carrier->size(); ++k) {
                const Ride& ride = _rides[static_cast<std::size_t>(carrier->tagAt(k))];
                if (!ride.BoneKnown) continue;
                carrier->MoveBefore(k, ToBt(ride.BonePosition + ride.BoneRotation * ride.OffsetPosition,
                                            (ride.BoneRotation * ride.OffsetRotation).normalized()));
            }
    }
    if (driver && _stepChosen) driver->PoseFor(_stepChoice);
    BonesInFrame(root, true, rootPosition, rootRotation);
    _holders.clear();
    for (const auto& carrier : _carriers) {
        for (std::size_t k = 0; k < carrier->size(); ++k) {
            Ride& ride = _rides[static_cast<std::size_t>(carrier->tagAt(k))];
            if (!ride.BoneKnown) {
                carrier->Hold(k);
                continue;
            }
            const Vector3    position = ride.BonePosition + ride.BoneRotation * ride.OffsetPosition;
            const Quaternion rotation = (ride.BoneRotation * ride.OffsetRotation).normalized();
            const btTransform pose    = ToBt(position, rotation);
            carrier->Move(k, pose);
            if (sameBefore) carrier->MoveBefore(k, pose);
            PlacePart(ride, position, rotation, root, true, rootPosition, rootRotation);
        }
    }
    _beforePending = false;
    for (const auto& carrier : _carriers) carrier->Placed();
}

// ---- driving ---------------------------------------------------------------

void Puppet::FixedUpdate() {
    MarkAboard();
    // While carrying, every attached part is kinematic: joints would hold nothing, and come back with the
    // parts' release.
    if (!Carrying()) EnsureJoints();
    CheckJoints();
    if (_state == PuppetState::Dead) return;
    if (_blending) {
        Blend();
        return;
    }
    if (_kinematicWhenCalm && !_calm) {
        _disturbedLeft -= Time::FixedDeltaTime;
        if (_disturbedLeft <= 0.0f) {
            _calm = true;
            ApplyMode();
        }
    }
    if (Carrying()) {
        Carry();
        return;
    }
    for (std::size_t i = 0; i < _parts.size(); ++i)
        if (_parts[i].Attached) Drive(static_cast<int>(i));
}

void Puppet::Drive(int index) {
    Rigidbody* body = _parts[static_cast<std::size_t>(index)].Body.Get();
    if (!body || !body->isInWorld()) return;
    Vector3    position;
    Quaternion rotation;
    TargetPose(index, position, rotation);
    if (_mode == PuppetMode::Kinematic || _calm) {
        body->MovePosition(position);
        body->MoveRotation(rotation);
        return;
    }
    // Velocity targets that close the given share of the error in one step (gravity's share included),
    // capped so that a part can be held back by what it pushes against. The pose comes from the transform:
    // when the humanoid's root moved, the part is about to be carried along with it.
    constexpr float  dt      = Time::FixedDeltaTime;
    const Transform& now     = body->transform();
    const Vector3    gravity = body->useGravity() ? PhysicsWorld::Instance().gravity() * dt : Vector3::zero;
    const Vector3    pin     = ((position - now.position()) / dt - body->velocity() - gravity) * _pinWeight;
    body->AddForce(Vector3::ClampMagnitude(pin, _maxPinAcceleration * dt), ForceMode::VelocityChange);
    const Vector3 muscle = (TurnBetween(now.rotation(), rotation) / dt - body->angularVelocity()) * _muscleWeight;
    body->AddTorque(Vector3::ClampMagnitude(muscle, _maxMuscleAcceleration * dt), ForceMode::VelocityChange);
}

void Puppet::Blend() {
    _blendElapsed += Time::FixedDeltaTime;
    const float progress = _resurrectSeconds > 0.0f ? Mathf::Clamp01(_blendElapsed / _resurrectSeconds) : 1.0f;
    const float eased    = progress * progress * (3.0f - 2.0f * progress);
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        Rigidbody* body = _parts[i].Body.Get();
        if (!body || !_parts[i].Attached) continue; // a limb torn off before a get-up lies where it fell
        Vector3    position;
        Quaternion rotation;
        TargetPose(static_cast<int>(i), position, rotation);
        body->MovePosition(Vector3::Lerp(_parts[i].BlendFromPosition, position, eased));
        body->MoveRotation(Quaternion::Slerp(_parts[i].BlendFromRotation, rotation, eased));
    }
    if (progress < 1.0f) return;
    _blending = false;
    ApplyMode();
}

} // namespace engine
