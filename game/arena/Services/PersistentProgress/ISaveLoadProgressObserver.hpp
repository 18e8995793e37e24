#pragma once
#include "game/arena/Data/PlayerProgress.hpp"

namespace Services::PersistentProgress {

// A service that keeps part of the progress: it takes its values after loading and writes them back
// before saving.
class ISaveLoadProgressObserver {
public:
    virtual ~ISaveLoadProgressObserver() = default;

    virtual void LoadProgress(Data::PlayerProgress& progress) = 0;
    virtual void SaveProgress(Data::PlayerProgress& progress) = 0;
};

} // namespace Services::PersistentProgress
