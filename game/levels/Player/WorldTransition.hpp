// The end of a level's last path: the character is put at the transition point and the level is won a
// moment later.
#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routines/Routine.hpp"

namespace LevelGame::Player {

class WorldTransition : public engine::Component {
public:
    engine::Vector3 point; // world position

    static constexpr float WinDelay = 1.4f;

private:
    engine::Transform* _tr = nullptr;

protected:
    void Awake() override;

public:
    void Transition();

private:
    engine::Routine WaitAndWin();
};

} // namespace LevelGame::Player
