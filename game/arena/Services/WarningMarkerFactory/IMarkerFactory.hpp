#pragma once

#include "game/arena/Services/IService.hpp"

namespace Services::WarningMarkerFactory {

// Makes the pooled warning markers inside the UI root.
class IMarkerFactory : public IService {
public:
    virtual void WarmUpPool() = 0;
};

} // namespace Services::WarningMarkerFactory
