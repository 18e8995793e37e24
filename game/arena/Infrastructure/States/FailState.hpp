#pragma once
#include "game/arena/Infrastructure/States/IState.hpp"

namespace Services {
namespace Windows { class IWindowService; }
namespace GameFail { class IGameFailHandler; }
namespace GameReward { class IGameRewardService; }
namespace Money { class IMoneyService; }
namespace SaveLoad { class ISaveLoadService; }
} // namespace Services

namespace Infrastructure::States {

// The end of a run: pays the reward, announces the loss, saves, opens the fail window, in that order. The
// save keeps the finished run even if the process is killed before the next focus or pause notice.
class FailState final : public IState {
    Services::Windows::IWindowService*        _windowService;
    Services::GameFail::IGameFailHandler*     _gameFailHandler;
    Services::GameReward::IGameRewardService* _gameRewardService;
    Services::Money::IMoneyService*           _moneyService;
    Services::SaveLoad::ISaveLoadService*     _saveLoadService;

public:
    FailState(Services::Windows::IWindowService* windowService, Services::GameFail::IGameFailHandler* gameFailHandler,
              Services::GameReward::IGameRewardService* gameRewardService, Services::Money::IMoneyService* moneyService,
              Services::SaveLoad::ISaveLoadService* saveLoadService)
        : _windowService(windowService), _gameFailHandler(gameFailHandler), _gameRewardService(gameRewardService),
          _moneyService(moneyService), _saveLoadService(saveLoadService) {}

    void Enter() override;
    void Exit() override {}
};

} // namespace Infrastructure::States
