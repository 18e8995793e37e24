#pragma once
#include "engine/core/Event.hpp"
#include "engine/math/Vector3.hpp"

namespace Characters::Enemy {

// What targeting and shooting see of an enemy. OnDisabled is raised exactly once, when the target dies,
// after IsActive has become false; it carries the target itself.
class ITarget {
public:
    virtual ~ITarget() = default;

    virtual engine::Event<ITarget*>& OnDisabled()             = 0;
    // The reference point for distances and turning.
    virtual engine::Vector3          Position() const         = 0;
    // A point to shoot at; each read may give another one.
    virtual engine::Vector3          BodyPartPosition() const = 0;
    virtual bool                     IsActive() const         = 0;
};

} // namespace Characters::Enemy
