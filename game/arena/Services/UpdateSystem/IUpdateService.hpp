#pragma once
#include "game/arena/Services/IService.hpp"
#include "game/arena/Services/UpdateSystem/IUpdatable.hpp"

namespace Services::UpdateSystem {

// Ticks subscribers once per frame; (un)subscriptions take effect at the start of the next tick.
class IUpdateService : public IService {
public:
    virtual void StartUpdate(IUpdatable& updatable) = 0;
    virtual void StopUpdate(IUpdatable& updatable)  = 0;
};

} // namespace Services::UpdateSystem
