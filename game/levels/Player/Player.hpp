// The level game's player character: switches its state machine with the level's start, win and fail,
// and on a fail sinks and tips over to a random side. Enemies and traps read its transform.
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "game/levels/Configs/LevelConfig.hpp"

namespace LevelGame::Player {

class StateMachine;

class Player : public engine::Component {
    engine::Ref<StateMachine> _stateMachine;
    engine::Transform*        _tr = nullptr;
    engine::TweenHandle       _move;
    engine::TweenHandle       _rotate;

public:
    // How far the body sinks and how long the fall takes.
    static constexpr float FailSink     = 0.7f;
    static constexpr float FailDuration = 1.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

public:
    engine::Transform& Tr() const { return *_tr; }
    engine::Vector3    Position() const;

    // Event handlers
    void StartPlaying();
    void KillAnimation(const Configs::LevelConfig& level);
    void Win();
    void Fail();

private:
    void LoseAnimation();
};

} // namespace LevelGame::Player
