#pragma once
#include "engine/core/Event.hpp"

namespace Infrastructure {

// The platform's focus and pause notices as two events (true = has focus / is being paused).
class IApplicationStateHandler {
public:
    virtual ~IApplicationStateHandler() = default;

    virtual engine::Event<bool>& OnFocusChanged() = 0;
    virtual engine::Event<bool>& OnPauseChanged() = 0;
};

} // namespace Infrastructure
