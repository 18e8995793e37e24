#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Entity;

// Keeps its entity (a camera) behind and above a moving target, aimed at a point ahead of it. The
// heading is where the target travels, not where it faces, so a character that turns to shoot does
// not swing the view; standing still keeps the last heading. Place and aim are damped independently
// of the frame rate. Obstacle boxes (scenery) between the target and the camera pull the camera in
// front of them, so the view never starts inside a wall. Runs in LateUpdate, after the target moved.
class FollowCamera : public Component {
    Ref<Entity>         _target;
    float               _distance         = 6.0f; // behind the target along the heading
    float               _height           = 3.4f; // above the target's feet
    float               _lookAhead        = 5.0f; // aim point ahead of the target
    float               _lookHeight       = 1.1f;
    float               _smoothTime       = 0.22f; // seconds to close most of a gap sideways
    float               _heightSmoothTime = 0.35f; // softer vertically, so jumps do not jolt the view
    float               _headingSmoothTime = 0.6f;
    float               _clearance        = 0.45f; // kept from every obstacle face
    std::vector<Bounds> _obstacles;
    Vector3             _heading = Vector3::forward;
    Vector3             _place; // damped, before obstacles
    Vector3             _look;
    Vector3             _lastTarget;
    bool                _placed = false;

protected:
    void LateUpdate() override;

public:
    void SetTarget(Entity& target);
    void SetOffsets(float distance, float height);
    void SetLookAhead(float ahead, float height);
    void SetSmoothing(float seconds, float heightSeconds, float headingSeconds);
    void SetClearance(float clearance) { _clearance = clearance; }
    void SetObstacles(std::vector<Bounds> obstacles) { _obstacles = std::move(obstacles); }
    void AddObstacle(const Bounds& box) { _obstacles.push_back(box); }
    const std::vector<Bounds>& obstacles() const { return _obstacles; }

    // Jumps to the resting place behind the target, with the heading along its facing.
    void Snap();
    // One damped step; LateUpdate calls it with the frame's delta time.
    void Step(float deltaTime);

    const Vector3& heading() const { return _heading; }
    Vector3        lookPoint() const { return _look; }

    // Where a segment from `from` to `to` first touches a box grown by `margin`, as a fraction 0..1
    // of it; 1 when it touches none. Boxes that hold `from` are passed through.
    static float FirstHit(const Vector3& from, const Vector3& to, const std::vector<Bounds>& boxes, float margin);

private:
    Vector3 Pivot(const Vector3& target) const;
    void    Place();
};

} // namespace engine
