// Poses the level game's runner from what its path follower and the level do: standing, running,
// jumping (at the jump's pace), cheering at a win and collapsing at a fail. Until the weapon controller
// takes over the weapon's poses, the runner's whole body is posed here.
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/levels/Configs/LevelConfig.hpp"

namespace engine {
class Animator;
}
namespace LevelGame::Player {
class FollowPath;
}

namespace content::levels {

class RunnerAnimation : public engine::Component {
    engine::Ref<engine::Animator>              _animator;
    engine::Ref<LevelGame::Player::FollowPath> _follow;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnStartLevel(const LevelGame::Configs::LevelConfig& level);
    void OnWin();
    void OnFail();
};

} // namespace content::levels
