#pragma once
#include <memory>

#include "game/arena/Data/PlayerProgress.hpp"
#include "game/arena/Services/IService.hpp"

namespace Services::PersistentProgress {

// Holds the progress record in memory for everyone; null until the progress has been loaded.
class IPersistentProgressService : public IService {
public:
    virtual Data::PlayerProgress* Progress() const                                = 0;
    virtual void                  SetProgress(std::shared_ptr<Data::PlayerProgress>) = 0;
};

} // namespace Services::PersistentProgress
