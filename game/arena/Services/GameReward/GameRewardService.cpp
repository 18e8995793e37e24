#include "game/arena/Services/DeadTargetCounter/IDeadTargetCounterService.hpp"
#include "game/arena/Services/GameReward/IGameRewardService.hpp"

namespace Services::GameReward {

int GameRewardService::GetReward() const {
    if (!_deadTargetCounterService) return 0;
    return _deadTargetCounterService->DeadTargetsCount() * OneKillReward;
}

} // namespace Services::GameReward
