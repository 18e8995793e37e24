/*
 * Forwards static calls to the runner of the current world. Creating a tween or sequence adds the
 * runner if there is none, while group calls and counts look for an existing one and return 0
 * without it.
 */
#include "engine/tween/Tweens.hpp"

#include "engine/core/World.hpp"

namespace engine {
namespace {
// Shared by all worlds, so a change outlives the world in which it was made.
Ease g_defaultEase = Ease::OutQuad;
}

TweenRunner& Tweens::Runner() {
    World& world = World::Current();
    if (TweenRunner* runner = world.GetSubsystem<TweenRunner>()) return *runner;
    return world.AddSubsystem<TweenRunner>();
}

TweenHandle Tweens::Add(std::unique_ptr<TweenAction> action, float duration, const void* target) {
    TweenRunner& runner = Runner();
    const TweenId id    = runner.Create(std::move(action), duration, target);
    // The ease is fixed at creation, so SetDefaultEase affects tweens added afterwards. The id was
    // made just above, so Resolve finds it.
    runner.Resolve(id)->SetEase(g_defaultEase, EaseShape{});
    return TweenHandle(id);
}

engine::Sequence Tweens::Sequence() { return engine::Sequence(Runner().CreateSequence()); }

// The sequence holds nothing but the interval, so its completion marks the end of the delay.
// Killing it earlier without completing it means the call is not made.
engine::Sequence Tweens::DelayedCall(float delay, std::function<void()> call, bool unscaled) {
    return Sequence().AppendInterval(delay).SetUpdate(unscaled).OnComplete(std::move(call));
}

int Tweens::KillAll(bool complete) {
    TweenRunner* runner = tween_detail::CurrentRunner();
    return runner ? runner->KillAll(complete) : 0;
}

int Tweens::Kill(const void* target, bool complete) {
    TweenRunner* runner = tween_detail::CurrentRunner();
    return runner ? runner->KillTarget(target, complete) : 0;
}

int Tweens::Complete(const void* target) {
    TweenRunner* runner = tween_detail::CurrentRunner();
    return runner ? runner->CompleteTarget(target) : 0;
}

int Tweens::Pause(const void* target) {
    TweenRunner* runner = tween_detail::CurrentRunner();
    return runner ? runner->PauseTarget(target) : 0;
}

int Tweens::Play(const void* target) {
    TweenRunner* runner = tween_detail::CurrentRunner();
    return runner ? runner->PlayTarget(target) : 0;
}

int Tweens::ActiveCount() {
    TweenRunner* runner = tween_detail::CurrentRunner();
    return runner ? runner->ActiveCount() : 0;
}

int Tweens::PlayingCount() {
    TweenRunner* runner = tween_detail::CurrentRunner();
    return runner ? runner->PlayingCount() : 0;
}

void Tweens::SetDefaultEase(Ease ease) { g_defaultEase = ease; }
Ease Tweens::defaultEase() { return g_defaultEase; }

} // namespace engine
