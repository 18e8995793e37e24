/*
 * A window with a restart button, a reward label and a container, each held through engine::Ref,
 * so their getters can return null. The state machine and the reward service start out null and
 * are used unchecked by RestartGame and UpdateRewardText, so Construct has to come first.
 */
#pragma once
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/arena/UI/Window/WindowBase.hpp"

namespace Infrastructure::States {
class IGameStateMachine;
}
namespace Services::GameReward {
class IGameRewardService;
}

namespace UI::Window {

// The end of a run: shows the reward just paid and restarts the arena.
class FailWindow : public WindowBase {
    engine::Ref<engine::Button>                 _restartButton;
    engine::Ref<engine::Text>                   _rewardText;
    // With this default a reward of 40 reads "+40"; SetParts replaces the format.
    std::string                                 _rewardTextString = "+{0}";
    engine::Ref<engine::Entity>                 _weaponUnlockingContainer;
    Infrastructure::States::IGameStateMachine*  _gameStateMachine  = nullptr;
    Services::GameReward::IGameRewardService*   _gameRewardService = nullptr;

protected:
    void Start() override;

public:
    // What the template sets.
    void SetParts(engine::Button& restartButton, engine::Text& rewardText, std::string rewardTextString,
                  engine::Transform& weaponUnlockingContainer);

    void Construct(Infrastructure::States::IGameStateMachine* gameStateMachine,
                   Services::GameReward::IGameRewardService* gameRewardService);

    engine::Transform* WeaponUnlockingContainer() const;
    engine::Button*    RestartButton() const { return _restartButton.Get(); }
    engine::Text*      RewardText() const { return _rewardText.Get(); }

    // Start calls this once. The label does not follow the service by itself, so a later change of
    // the reward needs another call.
    void UpdateRewardText();
    void RestartGame();
};

} // namespace UI::Window
