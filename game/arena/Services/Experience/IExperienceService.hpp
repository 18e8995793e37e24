#pragma once
#include "engine/core/Event.hpp"
#include "game/arena/Services/IService.hpp"

namespace Services::Experience {

// The run's experience points and level targets; reaching a target pauses the game for the ability pop-up.
class IExperienceService : public IService {
public:
    virtual engine::Event<>& OnChanged()                    = 0;
    virtual engine::Event<>& OnExperienceFull()             = 0;
    virtual int              CurrentExperienceCount() const = 0;
    virtual int              TargetExperienceCount() const  = 0;
    virtual void             Add(int value)                 = 0;
    virtual void             Clear()                        = 0;
    virtual void             IncreaseLevel()                = 0;
};

} // namespace Services::Experience
