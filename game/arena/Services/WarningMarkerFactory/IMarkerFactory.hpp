#pragma once

#include "game/arena/Services/IService.hpp"

namespace UI::Elements {
class WarningMarker;
}

namespace Services::WarningMarkerFactory {

// Makes the pooled warning markers inside the UI root.
class IMarkerFactory : public IService {
public:
    // A marker taken from the pool, active.
    virtual UI::Elements::WarningMarker& CreateMarker() = 0;
    virtual void                         WarmUpPool()   = 0;
};

} // namespace Services::WarningMarkerFactory
