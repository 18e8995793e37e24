#include "game/arena/Services/DeadTargetCounter/IDeadTargetCounterService.hpp"
#include "game/arena/Services/GameReward/IGameRewardService.hpp"
#include "game/arena/Services/RequiredService.hpp"

namespace Services::GameReward {

int GameRewardService::GetReward() const {
    // No counter would pay nothing and look like a run without kills.
    return Required(_deadTargetCounterService, "The run's reward (GameRewardService)").DeadTargetsCount() * OneKillReward;
}

} // namespace Services::GameReward
