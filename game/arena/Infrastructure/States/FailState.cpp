#include "game/arena/Infrastructure/States/FailState.hpp"

#include "game/arena/Services/GameFail/IGameFailHandler.hpp"
#include "game/arena/Services/GameReward/IGameRewardService.hpp"
#include "game/arena/Services/Money/IMoneyService.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadService.hpp"
#include "game/arena/Services/Windows/IWindowService.hpp"

namespace Infrastructure::States {

void FailState::Enter() {
    _moneyService->Add(_gameRewardService->GetReward());
    _gameFailHandler->FailHappened();
    _saveLoadService->SaveProgress();
    _windowService->OpenWindow(Services::Windows::WindowId::Fail, true);
}

} // namespace Infrastructure::States
