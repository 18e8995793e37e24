/*
 * Settles a finished run in a single pass through Enter, reaching each service through Required
 * with one shared label.
 */
#include "game/arena/Infrastructure/States/FailState.hpp"

#include "game/arena/Services/GameFail/IGameFailHandler.hpp"
#include "game/arena/Services/GameReward/IGameRewardService.hpp"
#include "game/arena/Services/Money/IMoneyService.hpp"
#include "game/arena/Services/RequiredService.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadService.hpp"
#include "game/arena/Services/Windows/IWindowService.hpp"

namespace Infrastructure::States {

void FailState::Enter() {
    constexpr std::string_view user = "The run's end (FailState)";
    // The reward is worked out from the kill counter, which still holds this run's kills, and is
    // paid before the save below.
    Services::Required(_moneyService, user).Add(Services::Required(_gameRewardService, user).GetReward());
    Services::Required(_gameFailHandler, user).FailHappened();
    Services::Required(_saveLoadService, user).SaveProgress();
    Services::Required(_windowService, user).OpenWindow(Services::Windows::WindowId::Fail, true);
}

} // namespace Infrastructure::States
