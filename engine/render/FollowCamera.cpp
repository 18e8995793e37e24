/*
 * Moves its entity after a target by keeping a heading, a damped place and a damped aim point.
 * LateUpdate calls Step, which updates these three and ends in Place, the one method that writes
 * the transform. The first Step after SetTarget goes to Snap instead, so damping starts from a
 * resting pose. Obstacles shorten only the written position and leave _place alone, so a pull-in
 * does not feed back into the damping.
 */
#include "engine/render/FollowCamera.hpp"

#include <cmath>

#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"

namespace engine {
namespace {

Vector3 Flat(Vector3 v) { return Vector3(v.x, 0.0f, v.z); }

// The fraction of a gap to close in this step. What remains shrinks by exp(-deltaTime / seconds),
// so two half steps equal one whole step. With 0.22 s and a 1/60 s frame it is about 0.073; zero
// or negative seconds closes the gap at once.
float Damp(float seconds, float deltaTime) { return seconds > 0.0f ? 1.0f - std::exp(-deltaTime / seconds) : 1.0f; }

// The slab test for one box: the fraction along from->to where it enters, or 1 when it misses.
float Entry(const Vector3& from, const Vector3& to, const Bounds& box) {
    const Vector3 d  = to - from;
    const Vector3 lo = box.min(), hi = box.max();
    float         enter = 0.0f, leave = 1.0f;
    const float   o[3] = {from.x, from.y, from.z}, dir[3] = {d.x, d.y, d.z};
    const float   mn[3] = {lo.x, lo.y, lo.z}, mx[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        // Nearly parallel to these two faces: dividing would blow up, so the start either lies
        // between them or the segment misses.
        if (std::abs(dir[i]) < 1e-8f) {
            if (o[i] < mn[i] || o[i] > mx[i]) return 1.0f;
            continue;
        }
        float a = (mn[i] - o[i]) / dir[i], b = (mx[i] - o[i]) / dir[i];
        // Travelling in the negative direction meets the far face first.
        if (a > b) std::swap(a, b);
        enter = Mathf::Max(enter, a);
        leave = Mathf::Min(leave, b);
        // One pair of faces is entered after another was left, so the segment passes the box by.
        if (enter > leave) return 1.0f;
    }
    return enter;
}

} // namespace

void FollowCamera::SetTarget(Entity& target) {
    _target = Ref<Entity>(target);
    // Makes the next Step jump to the new target instead of gliding there from the old one.
    _placed = false;
}

void FollowCamera::SetOffsets(float distance, float height) {
    _distance = distance;
    _height   = height;
}

void FollowCamera::SetLookAhead(float ahead, float height) {
    _lookAhead  = ahead;
    _lookHeight = height;
}

void FollowCamera::SetSmoothing(float seconds, float heightSeconds, float headingSeconds) {
    _smoothTime        = seconds;
    _heightSmoothTime  = heightSeconds;
    _headingSmoothTime = headingSeconds;
}

void FollowCamera::LateUpdate() { Step(Time::deltaTime()); }

Vector3 FollowCamera::Pivot(const Vector3& target) const { return target + Vector3(0.0f, _lookHeight, 0.0f); }

void FollowCamera::Snap() {
    Entity* target = _target.Get();
    if (!target) return;
    const Vector3 at     = target->transform().position();
    const Vector3 facing = Flat(target->transform().forward());
    // A target facing straight up or down leaves nothing once flattened, so a fixed heading stands
    // in.
    _heading    = facing.sqrMagnitude() > 1e-6f ? facing.normalized() : Vector3::forward;
    _place      = at + Vector3(0.0f, _height, 0.0f) - _heading * _distance;
    _look       = Pivot(at) + _heading * _lookAhead;
    _lastTarget = at;
    _placed     = true;
    Place();
}

void FollowCamera::Step(float deltaTime) {
    Entity* target = _target.Get();
    if (!target) return;
    if (!_placed) {
        Snap();
        return;
    }
    const Vector3 at    = target->transform().position();
    // Height is dropped so that a jump or fall does not turn the heading. The limit below scales
    // with deltaTime, making it a speed of 0.3 units per second.
    const Vector3 moved = Flat(at - _lastTarget);
    // Updated even when the movement is below the limit, so slow drift does not add up into a
    // turn.
    _lastTarget         = at;
    // A few centimetres a frame is travel; less is the body settling or turning on the spot.
    if (deltaTime > 0.0f && moved.magnitude() > 0.3f * deltaTime) {
        const Vector3 toward = Vector3::Lerp(_heading, moved.normalized(), Damp(_headingSmoothTime, deltaTime));
        // Blending nearly opposite directions can cancel out; the old heading then stays.
        if (toward.sqrMagnitude() > 1e-6f) _heading = toward.normalized();
    }
    const Vector3 wanted = at + Vector3(0.0f, _height, 0.0f) - _heading * _distance;
    const float   side   = Damp(_smoothTime, deltaTime);
    const float   up     = Damp(_heightSmoothTime, deltaTime);
    _place = Vector3(_place.x + (wanted.x - _place.x) * side, _place.y + (wanted.y - _place.y) * up,
                     _place.z + (wanted.z - _place.z) * side);
    const Vector3 wantedLook = Pivot(at) + _heading * _lookAhead;
    _look = Vector3(_look.x + (wantedLook.x - _look.x) * side, _look.y + (wantedLook.y - _look.y) * up,
                    _look.z + (wantedLook.z - _look.z) * side);
    Place();
}

void FollowCamera::Place() {
    Entity* target = _target.Get();
    Vector3 place  = _place;
    if (target && !_obstacles.empty()) {
        const Vector3 pivot = Pivot(target->transform().position());
        const float   hit   = FirstHit(pivot, place, _obstacles, _clearance);
        // hit is a fraction measured from the pivot: 0.5 on a 6 unit line leaves the camera 3
        // units away.
        if (hit < 1.0f) place = pivot + (place - pivot) * hit;
    }
    Vector3 aim = _look - place;
    // With the aim point at the camera there is no direction to look in, so the heading is used.
    if (aim.sqrMagnitude() < 1e-6f) aim = _heading;
    transform().SetPositionAndRotation(place, Quaternion::LookRotation(aim.normalized(), Vector3::up));
}

float FollowCamera::FirstHit(const Vector3& from, const Vector3& to, const std::vector<Bounds>& boxes, float margin) {
    float first = 1.0f;
    // Each box is taken by value because Expand changes it, and the caller's obstacles must keep
    // their size.
    for (Bounds box : boxes) {
        box.Expand(margin * 2.0f);
        // Entry would return 0 for a box around the start, pulling the camera right onto the
        // pivot.
        if (box.Contains(from)) continue;
        first = Mathf::Min(first, Entry(from, to, box));
    }
    return first;
}

} // namespace engine
