#pragma once
#include <memory>

#include "game/arena/Data/PlayerProgress.hpp"
#include "game/arena/Services/IService.hpp"

namespace Services::SaveLoad {

// Reads and writes the stored progress record.
class ISaveLoadService : public IService {
public:
    virtual void                                  SaveProgress() = 0;
    virtual std::shared_ptr<Data::PlayerProgress> LoadProgress() = 0; // null when nothing usable is stored
};

} // namespace Services::SaveLoad
