/*
 * Builds transform tweens from small parts: a getter and a setter bound to one property go into an
 * action together with the end value, and Linked registers that action with its target and entity
 * link. The public functions that create tweens differ mainly in the property pair, action and
 * axis they choose. The closures hold the transform by reference, so the link to its entity is
 * what tells a tween to stop using them.
 */
#include "engine/tween/TransformTweens.hpp"

#include <memory>

#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tweens.hpp"

namespace engine {
namespace {

using Vec3Get  = std::function<Vector3()>;
using Vec3Set  = std::function<void(const Vector3&)>;
using RotGet   = std::function<Quaternion()>;
using RotSet   = std::function<void(const Quaternion&)>;

// The transform's address becomes the target, which DOKill matches later, and the entity becomes
// the link; once that link expires the tween no longer runs its action.
TweenHandle Linked(Transform& transform, std::unique_ptr<TweenAction> action, float duration) {
    return Tweens::Add(std::move(action), duration, &transform).SetLink(transform.entity());
}

// These closures reach the live transform on every call and store no value, so a change made
// between creating a tween and its start is still seen.
Vec3Get WorldPosition(Transform& t) { return [&t] { return t.position(); }; }
Vec3Set SetWorldPosition(Transform& t) { return [&t](const Vector3& v) { t.SetPosition(v); }; }
Vec3Get LocalPosition(Transform& t) { return [&t] { return t.localPosition(); }; }
Vec3Set SetLocalPosition(Transform& t) { return [&t](const Vector3& v) { t.SetLocalPosition(v); }; }
Vec3Get LocalScale(Transform& t) { return [&t] { return t.localScale(); }; }
Vec3Set SetLocalScale(Transform& t) { return [&t](const Vector3& v) { t.SetLocalScale(v); }; }
RotGet  WorldRotation(Transform& t) { return [&t] { return t.rotation(); }; }
RotSet  SetWorldRotation(Transform& t) { return [&t](const Quaternion& q) { t.SetRotation(q); }; }
RotGet  LocalRotation(Transform& t) { return [&t] { return t.localRotation(); }; }
RotSet  SetLocalRotation(Transform& t) { return [&t](const Quaternion& q) { t.SetLocalRotation(q); }; }

// The getter and setter must address the same space: reading world positions and writing them as
// local ones would make a parented transform jump.
TweenHandle Vector(Transform& t, Vec3Get get, Vec3Set set, Vector3 end, float duration) {
    return Linked(t, std::make_unique<ValueAction<Vector3>>(std::move(get), std::move(set), end), duration);
}

// `axis` is 0 for x, 1 for y and 2 for z, as the callers below pass it.
TweenHandle Axis(Transform& t, Vec3Get get, Vec3Set set, int axis, float end, float duration) {
    return Linked(t, std::make_unique<AxisAction>(std::move(get), std::move(set), axis, end), duration);
}

TweenHandle Rotation(Transform& t, RotGet get, RotSet set, Vector3 endEuler, float duration, RotateMode mode) {
    // Keeps the raw angles, because a quaternion cannot tell a full turn from none: (0, 360, 0) is
    // the same orientation as (0, 0, 0) and would not spin.
    if (mode == RotateMode::FastBeyond360)
        return Linked(t, std::make_unique<EulerAction>(std::move(get), std::move(set), endEuler), duration);
    return Linked(t, std::make_unique<ValueAction<Quaternion>>(std::move(get), std::move(set), Quaternion::Euler(endEuler)),
                  duration);
}

} // namespace

TweenHandle DOMove(Transform& t, Vector3 end, float d) { return Vector(t, WorldPosition(t), SetWorldPosition(t), end, d); }
TweenHandle DOMoveX(Transform& t, float end, float d) { return Axis(t, WorldPosition(t), SetWorldPosition(t), 0, end, d); }
TweenHandle DOMoveY(Transform& t, float end, float d) { return Axis(t, WorldPosition(t), SetWorldPosition(t), 1, end, d); }
TweenHandle DOMoveZ(Transform& t, float end, float d) { return Axis(t, WorldPosition(t), SetWorldPosition(t), 2, end, d); }
TweenHandle DOLocalMove(Transform& t, Vector3 end, float d) { return Vector(t, LocalPosition(t), SetLocalPosition(t), end, d); }
TweenHandle DOLocalMoveX(Transform& t, float end, float d) { return Axis(t, LocalPosition(t), SetLocalPosition(t), 0, end, d); }
TweenHandle DOLocalMoveY(Transform& t, float end, float d) { return Axis(t, LocalPosition(t), SetLocalPosition(t), 1, end, d); }
TweenHandle DOLocalMoveZ(Transform& t, float end, float d) { return Axis(t, LocalPosition(t), SetLocalPosition(t), 2, end, d); }

// `end` is in the space of the chosen property pair: world here, relative to the parent in
// DOLocalJump.
TweenHandle DOJump(Transform& t, Vector3 end, float height, int jumps, float d) {
    return Linked(t, std::make_unique<JumpAction>(WorldPosition(t), SetWorldPosition(t), end, height, jumps), d);
}
TweenHandle DOLocalJump(Transform& t, Vector3 end, float height, int jumps, float d) {
    return Linked(t, std::make_unique<JumpAction>(LocalPosition(t), SetLocalPosition(t), end, height, jumps), d);
}

TweenHandle DORotate(Transform& t, Vector3 endEuler, float d, RotateMode mode) {
    return Rotation(t, WorldRotation(t), SetWorldRotation(t), endEuler, d, mode);
}
TweenHandle DOLocalRotate(Transform& t, Vector3 endEuler, float d, RotateMode mode) {
    return Rotation(t, LocalRotation(t), SetLocalRotation(t), endEuler, d, mode);
}
// Bypasses Rotation(), as the end is already a quaternion and has no euler angles to blend one by
// one.
TweenHandle DORotateQuaternion(Transform& t, Quaternion end, float d) {
    return Linked(t, std::make_unique<ValueAction<Quaternion>>(WorldRotation(t), SetWorldRotation(t), end), d);
}
TweenHandle DOLocalRotateQuaternion(Transform& t, Quaternion end, float d) {
    return Linked(t, std::make_unique<ValueAction<Quaternion>>(LocalRotation(t), SetLocalRotation(t), end), d);
}

// Passing a Vector3 selects the overload below, so this does not call itself.
TweenHandle DOScale(Transform& t, float end, float d) { return DOScale(t, Vector3(end, end, end), d); }
TweenHandle DOScale(Transform& t, Vector3 end, float d) { return Vector(t, LocalScale(t), SetLocalScale(t), end, d); }
TweenHandle DOScaleX(Transform& t, float end, float d) { return Axis(t, LocalScale(t), SetLocalScale(t), 0, end, d); }
TweenHandle DOScaleY(Transform& t, float end, float d) { return Axis(t, LocalScale(t), SetLocalScale(t), 1, end, d); }
TweenHandle DOScaleZ(Transform& t, float end, float d) { return Axis(t, LocalScale(t), SetLocalScale(t), 2, end, d); }

TweenHandle DOShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    return DOShakePosition(t, d, Vector3(strength, strength, strength), vibrato, randomness, snapping, fadeOut);
}

TweenHandle DOShakePosition(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool snapping,
                            bool fadeOut) {
    // The action gets the duration as well as the tween, and both must be the same value.
    auto action = std::make_unique<ShakeAction>(LocalPosition(t), SetLocalPosition(t), d, strength, vibrato, randomness,
                                                snapping, fadeOut);
    // Replaces the OutQuad a tween starts with, which would run through the shake quickly at first
    // and slowly at the end. A later SetEase on the returned handle still overrides it.
    return Linked(t, std::move(action), d).SetEase(Ease::Linear);
}

// Matches by address, so it also reaches a tween from elsewhere whose target was set to this
// transform.
int DOKill(Transform& t, bool complete) { return Tweens::Kill(&t, complete); }

} // namespace engine
