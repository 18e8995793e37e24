#pragma once
#include "game/arena/Services/IService.hpp"

namespace Services::DeadTargetCounter {
class IDeadTargetCounterService;
}

namespace Services::GameReward {

// Prices the current run.
class IGameRewardService : public IService {
public:
    virtual int GetReward() const = 0;
};

// Ten money per enemy killed in the run; reads the kill counter each time and changes nothing.
class GameRewardService final : public IGameRewardService {
public:
    static constexpr int OneKillReward = 10;

private:
    DeadTargetCounter::IDeadTargetCounterService* _deadTargetCounterService;

public:
    // Without a kill counter in the game no kill is counted.
    explicit GameRewardService(DeadTargetCounter::IDeadTargetCounterService* deadTargetCounterService)
        : _deadTargetCounterService(deadTargetCounterService) {}

    int GetReward() const override;
};

} // namespace Services::GameReward
