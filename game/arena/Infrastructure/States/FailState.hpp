#pragma once
#include "game/arena/Infrastructure/States/IState.hpp"

namespace Services {
namespace Windows { class IWindowService; }
namespace GameFail { class IGameFailHandler; }
namespace GameReward { class IGameRewardService; }
namespace Money { class IMoneyService; }
} // namespace Services

namespace Infrastructure::States {

// The end of a run: pays the reward, announces the loss, opens the fail window, in that order.
class FailState final : public IState {
    Services::Windows::IWindowService*       _windowService;
    Services::GameFail::IGameFailHandler*    _gameFailHandler;
    Services::GameReward::IGameRewardService* _gameRewardService;
    Services::Money::IMoneyService*          _moneyService;

public:
    FailState(Services::Windows::IWindowService* windowService, Services::GameFail::IGameFailHandler* gameFailHandler,
              Services::GameReward::IGameRewardService* gameRewardService, Services::Money::IMoneyService* moneyService)
        : _windowService(windowService), _gameFailHandler(gameFailHandler), _gameRewardService(gameRewardService),
          _moneyService(moneyService) {}

    void Enter() override;
    void Exit() override {}
};

} // namespace Infrastructure::States
