#pragma once

#include "game/arena/Services/IService.hpp"

namespace Services::WarningMarkerService {

// Keeps a screen-edge marker for every live group outside the camera's view.
class IWarningMarkerService : public IService {
public:
    virtual void Start() = 0;
    virtual void Clear() = 0;
};

} // namespace Services::WarningMarkerService
