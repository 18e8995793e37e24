#pragma once
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/RunnerPoses.hpp"

namespace engine {

// The animator graph of a runner character, and the names its owner sets. Idle and Run follow the
// IsRunning bool, Jump plays while IsJumping is set (its pace the JumpSpeed float: passes per second),
// Win and Fail are entered by their triggers from anywhere and left only by Reset.
struct RunnerAnimator {
    static constexpr std::string_view IsRunning = "IsRunning";
    static constexpr std::string_view IsJumping = "IsJumping";
    static constexpr std::string_view JumpSpeed = "JumpSpeed";
    static constexpr std::string_view RunSpeed  = "RunSpeed";
    static constexpr std::string_view Win       = "Win";
    static constexpr std::string_view Fail      = "Fail";
    static constexpr std::string_view Reset     = "Reset";

    static constexpr std::string_view IdleState = "Idle";
    static constexpr std::string_view RunState  = "Run";
    static constexpr std::string_view JumpState = "Jump";
    static constexpr std::string_view WinState  = "Win";
    static constexpr std::string_view FailState = "Fail";

    static AnimatorController              Controller();
    static std::vector<RunnerPoseBinding> Bindings(float stride = 1.0f);
};

} // namespace engine
