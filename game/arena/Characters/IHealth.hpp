#pragma once
#include "engine/core/Event.hpp"

namespace Characters {

// Health of the player or an enemy. It is not clamped: TakeDamage subtracts and announces the change,
// and deciding death (current at or below zero) is the listener's job.
class IHealth {
public:
    virtual ~IHealth() = default;

    virtual engine::Event<>& OnHealthChanged()            = 0;
    virtual float            Current() const              = 0;
    virtual float            Max() const                  = 0;
    virtual void             TakeDamage(float damage)     = 0;
    virtual void             RestoreHealth()              = 0;
};

} // namespace Characters
