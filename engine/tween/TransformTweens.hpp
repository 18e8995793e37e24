#pragma once
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {

class Transform;

enum class RotateMode {
    Fast,          // the shortest way to the end rotation
    FastBeyond360, // euler angles blended one by one: (0, 360, 0) spins a full turn
};

// Tweens of a transform. Each is linked to the transform's entity (it ends quietly when the entity is
// destroyed) and targets the transform, so DOKill(transform) and Tweens::Kill(&transform) reach it.
// Start values are read when the tween starts, after its delay.

// Moves: world or local, to a point or along one axis (the other axes stay free).
TweenHandle DOMove(Transform& transform, Vector3 end, float duration);
TweenHandle DOMoveX(Transform& transform, float end, float duration);
TweenHandle DOMoveY(Transform& transform, float end, float duration);
TweenHandle DOMoveZ(Transform& transform, float end, float duration);
TweenHandle DOLocalMove(Transform& transform, Vector3 end, float duration);
TweenHandle DOLocalMoveX(Transform& transform, float end, float duration);
TweenHandle DOLocalMoveY(Transform& transform, float end, float duration);
TweenHandle DOLocalMoveZ(Transform& transform, float end, float duration);

// `jumps` hops (at least 1) of `height` above the straight line, landing on `end`.
TweenHandle DOJump(Transform& transform, Vector3 end, float height, int jumps, float duration);
TweenHandle DOLocalJump(Transform& transform, Vector3 end, float height, int jumps, float duration);

// Rotations, to euler angles in degrees or to a quaternion (always the shortest way).
TweenHandle DORotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DORotateQuaternion(Transform& transform, Quaternion end, float duration);
TweenHandle DOLocalRotateQuaternion(Transform& transform, Quaternion end, float duration);

// Local scale, uniform or along one axis.
TweenHandle DOScale(Transform& transform, float end, float duration);
TweenHandle DOScale(Transform& transform, Vector3 end, float duration);
TweenHandle DOScaleX(Transform& transform, float end, float duration);
TweenHandle DOScaleY(Transform& transform, float end, float duration);
TweenHandle DOScaleZ(Transform& transform, float end, float duration);

// Shakes the local position around where it starts and comes back to it. `vibrato` shakes per
// second, `randomness` (0..180 degrees) how far each turns away from straight back, `snapping`
// rounds offsets to whole units, `fadeOut` shrinks them towards the end. Eases linearly by default.
TweenHandle DOShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                            float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
TweenHandle DOShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

// Kills every top-level tween that targets the transform; returns how many.
int DOKill(Transform& transform, bool complete = false);

} // namespace engine
