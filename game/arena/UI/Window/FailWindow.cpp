/*
 * Fills in the reward label when the window starts and sends the game back into the arena level
 * when the restart button is clicked. SetParts supplies the widgets and the label's format,
 * Construct the state machine and the reward service. Both have to run before Start, which
 * subscribes to the button and reads the reward at once.
 */
#include "game/arena/UI/Window/FailWindow.hpp"

#include "engine/core/Entity.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/arena/Infrastructure/States/IGameStateMachine.hpp"
#include "game/arena/Infrastructure/States/LoadLevelState.hpp"
#include "game/arena/Services/GameReward/IGameRewardService.hpp"

namespace UI::Window {

namespace {
// Works on its own copy and resumes the search after the inserted digits, so "{0} / {0}" with 7
// becomes "7 / 7". A format without "{0}" comes back unchanged.
std::string Format(std::string format, int value) {
    const std::string number = std::to_string(value);
    for (std::size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + number.size()))
        format.replace(at, 3, number);
    return format;
}
} // namespace

void FailWindow::SetParts(engine::Button& restartButton, engine::Text& rewardText, std::string rewardTextString,
                          engine::Transform& weaponUnlockingContainer) {
    _restartButton.Reset(&restartButton);
    _rewardText.Reset(&rewardText);
    _rewardTextString = std::move(rewardTextString);
    // Held by its entity, so the transform is fetched anew on each WeaponUnlockingContainer call.
    _weaponUnlockingContainer.Reset(&weaponUnlockingContainer.entity());
}

void FailWindow::Construct(Infrastructure::States::IGameStateMachine* gameStateMachine,
                           Services::GameReward::IGameRewardService* gameRewardService) {
    _gameStateMachine  = gameStateMachine;
    _gameRewardService = gameRewardService;
}

void FailWindow::Start() {
    if (engine::Button* button = _restartButton.Get()) button->OnClick.Subscribe(this, &FailWindow::RestartGame);
    UpdateRewardText();
}

engine::Transform* FailWindow::WeaponUnlockingContainer() const {
    engine::Entity* entity = _weaponUnlockingContainer.Get();
    return entity ? &entity->transform() : nullptr;
}

void FailWindow::UpdateRewardText() {
    // Without a label the service is not asked at all.
    if (engine::Text* label = _rewardText.Get()) label->SetText(Format(_rewardTextString, _gameRewardService->GetReward()));
}

void FailWindow::RestartGame() {
    _gameStateMachine->Enter<Infrastructure::States::LoadLevelState, std::string>(
        Infrastructure::States::LoadLevelState::ArenaSceneName);
}

} // namespace UI::Window
