#pragma once
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "game/arena/Services/IService.hpp"

namespace Characters::Enemy { class ITarget; }

namespace Services::TargetsObserver {

// Lists the living enemies of the spawned groups, in order of arrival.
class ITargetsObserver : public IService {
public:
    // Raised after a listed target has died and left the list.
    virtual engine::Event<>&                                             OnTargetDisabled() = 0;
    // The live list itself.
    virtual const std::vector<engine::Ref<Characters::Enemy::ITarget>>& ActiveTargets() const = 0;
    virtual void                                                         Clear()            = 0;
};

} // namespace Services::TargetsObserver
