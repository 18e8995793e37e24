/*
 * Builds the state graph of a runner character and the table that ties its states to runner
 * motions. An owner sets the parameters by name, the transitions pick a state from them, and the
 * state's name then selects a motion through Bindings, so both functions must use the same state
 * names.
 */
#include "engine/anim/RunnerAnimator.hpp"

#include <string>

namespace engine {

AnimatorController RunnerAnimator::Controller() {
    using P = AnimatorParameterType;
    const std::string any(AnimatorTransition::AnyState);
    const std::string idle(IdleState), run(RunState), jump(JumpState), win(WinState), fail(FailState);

    AnimatorController controller;
    // The jump state lasts 1 s at speed 1, so the JumpSpeed default of 1.5 plays a jump in about
    // 0.67 s.
    controller.Parameters = {{std::string(IsRunning), P::Bool},
                             {std::string(IsJumping), P::Bool},
                             {std::string(JumpSpeed), P::Float, false, 1.5f},
                             {std::string(RunSpeed), P::Float, false, 1.0f},
                             {std::string(Win), P::Trigger},
                             {std::string(Fail), P::Trigger},
                             {std::string(Reset), P::Trigger}};
    AnimatorLayer layer;
    layer.DefaultState = idle;
    // A run cycle is two strides; 0.7 s of it at speed 1 matches a sprint of about 6 units a second.
    layer.States = {{idle, 2.4f},
                    {run, 0.7f, true, 1.0f, std::string(RunSpeed)},
                    {jump, 1.0f, false, 1.0f, std::string(JumpSpeed)},
                    {win, 0.9f},
                    {fail, 1.0f, false}};
    const auto running    = AnimatorCondition::IsTrue(std::string(IsRunning));
    const auto standing   = AnimatorCondition::IsFalse(std::string(IsRunning));
    const auto jumping    = AnimatorCondition::IsTrue(std::string(IsJumping));
    const auto notJumping = AnimatorCondition::IsFalse(std::string(IsJumping));
    auto&      t          = layer.Transitions;
    // Win and fail have no exits of their own further down, so the running and jumping flags
    // cannot pull the character out of them.
    t.push_back({any, fail, {AnimatorCondition::Trigger(std::string(Fail))}});
    t.push_back({any, win, {AnimatorCondition::Trigger(std::string(Win))}});
    AnimatorTransition reset{any, idle, {AnimatorCondition::Trigger(std::string(Reset))}};
    reset.CanTransitionToSelf = true;
    t.push_back(reset);
    t.push_back({idle, jump, {jumping}});
    t.push_back({run, jump, {jumping}});
    // Requiring notJumping here leaves jump as the one match from idle when both flags are set.
    t.push_back({idle, run, {running, notJumping}});
    t.push_back({run, idle, {standing}});
    // Once IsJumping clears, IsRunning decides: exactly one of these two exits matches, and a
    // landing at a run goes straight to run without passing through idle.
    t.push_back({jump, run, {notJumping, running}});
    t.push_back({jump, idle, {notJumping, standing}});
    controller.Layers = {layer};
    return controller;
}

std::vector<RunnerPoseBinding> RunnerAnimator::Bindings(float stride) {
    return {{std::string(IdleState), RunnerMotion::Ready},
            {std::string(RunState), RunnerMotion::Run, stride},
            {std::string(JumpState), RunnerMotion::Jump},
            {std::string(WinState), RunnerMotion::Cheer},
            {std::string(FailState), RunnerMotion::Collapse}};
}

} // namespace engine
