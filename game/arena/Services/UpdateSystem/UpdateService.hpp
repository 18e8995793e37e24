#pragma once
#include <vector>

#include "engine/routines/Routine.hpp"
#include "game/arena/Services/UpdateSystem/IUpdateService.hpp"

namespace Infrastructure {
class IRoutineRunner;
}

namespace Services::UpdateSystem {

// The per-frame loop for services. Changes to the subscriber set are buffered so that a subscriber may
// (un)subscribe from inside its own tick; removals are applied before insertions. A subscriber that
// throws is logged and dropped. The sets compare by identity and keep subscription order.
class UpdateService final : public IUpdateService {
    Infrastructure::IRoutineRunner* _routineRunner;
    std::vector<IUpdatable*>        _updatables;
    std::vector<IUpdatable*>        _updateInsertBuffer;
    std::vector<IUpdatable*>        _updateRemoveBuffer;

public:
    // Starts the loop on the runner at once; it runs for the life of the process.
    explicit UpdateService(Infrastructure::IRoutineRunner& routineRunner);

    void StartUpdate(IUpdatable& updatable) override;
    void StopUpdate(IUpdatable& updatable) override;

    // One tick; the loop calls it every frame with the frame's scaled time step.
    void Tick(float deltaTime);

private:
    engine::Routine Loop();
};

} // namespace Services::UpdateSystem
