#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenRunner.hpp"

namespace engine {

namespace tween_detail {
// The live tween an id names, or null once it was killed, its slot reused, or its world is gone.
Tween* Resolve(TweenId id);
TweenRunner* CurrentRunner(); // null when there is no world or it has no runner yet
void   WarnNested(const char* operation);
inline Tween::CallbackPtr Wrap(std::function<void()> call) {
    return call ? std::make_shared<const Tween::Callback>(std::move(call)) : nullptr;
}
} // namespace tween_detail

// A small value that names one tween. It is safe to keep after the tween has ended: every call on a
// dead handle does nothing and every query answers as for no tween. Settings chain:
//     DOMove(t, target, 0.5f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo).OnComplete(done);
// Play, pause, restart, complete and kill control top-level tweens only; a tween inside a sequence
// follows its sequence.
template <class Self>
class BasicTweenHandle {
protected:
    TweenId _id;

    Tween* Get() const { return tween_detail::Resolve(_id); }
    Self   self() const { return static_cast<const Self&>(*this); }
    template <class Fn> Self Change(Fn fn) const {
        if (Tween* t = Get()) fn(*t);
        return self();
    }
    template <class Fn> Self Control(const char* operation, Fn fn) const {
        if (Tween* t = Get()) {
            if (t->isNested()) tween_detail::WarnNested(operation);
            else fn(*t);
        }
        return self();
    }

public:
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(TweenId id) : _id(id) {}
    TweenId id() const { return _id; }

    // ---- settings
    Self SetEase(Ease ease) const { return Change([&](Tween& t) { t.SetEase(ease, EaseShape{}); }); }
    Self SetEase(Ease ease, float overshoot) const {
        return Change([&](Tween& t) { t.SetEase(ease, EaseShape{overshoot, 1.0f, 0.0f}); });
    }
    Self SetEase(Ease ease, float amplitude, float period) const {
        return Change([&](Tween& t) { t.SetEase(ease, EaseShape{EaseShape::DefaultOvershoot, amplitude, period}); });
    }
    Self SetEase(const AnimationCurve& curve) const {
        return Change([&](Tween& t) { t.SetEase(std::make_shared<const AnimationCurve>(curve)); });
    }
    // A negative count loops forever. Throws std::logic_error for a tween inside a sequence.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        return Change([&](Tween& t) { t.SetLoops(loops, type); });
    }
    Self SetDelay(float seconds) const { return Change([&](Tween& t) { t.SetDelay(seconds); }); }
    // True: advances on unscaled time, so it keeps going while the time scale is 0.
    Self SetUpdate(bool unscaled) const { return Change([&](Tween& t) { t.SetUnscaled(unscaled); }); }
    // False: the tween is kept after it completes, so it can be restarted.
    Self SetAutoKill(bool autoKill = true) const { return Change([&](Tween& t) { t.SetAutoKill(autoKill); }); }
    Self SetRelative(bool relative = true) const { return Change([&](Tween& t) { t.SetRelative(relative); }); }
    // Plays from the given value to the current one; the target jumps to the given value at once.
    Self From() const { return Change([&](Tween& t) { t.SetFrom(); }); }
    // The key that Tweens::Kill(target) and friends match.
    Self SetTarget(const void* target) const { return Change([&](Tween& t) { t.SetTarget(target); }); }
    // Ends the tween quietly (no callbacks) once `object` is destroyed.
    Self SetLink(const Object& object) const { return Change([&](Tween& t) { t.SetLink(object.LifeToken()); }); }

    // ---- callbacks
    Self OnStart(std::function<void()> call) const { return Change([&](Tween& t) { t.SetOnStart(tween_detail::Wrap(std::move(call))); }); }
    Self OnUpdate(std::function<void()> call) const { return Change([&](Tween& t) { t.SetOnUpdate(tween_detail::Wrap(std::move(call))); }); }
    Self OnStepComplete(std::function<void()> call) const {
        return Change([&](Tween& t) { t.SetOnStepComplete(tween_detail::Wrap(std::move(call))); });
    }
    Self OnComplete(std::function<void()> call) const { return Change([&](Tween& t) { t.SetOnComplete(tween_detail::Wrap(std::move(call))); }); }
    Self OnKill(std::function<void()> call) const { return Change([&](Tween& t) { t.SetOnKill(tween_detail::Wrap(std::move(call))); }); }

    // ---- control
    Self Play() const { return Control("Play", [](Tween& t) { t.Play(); }); }
    Self Pause() const { return Control("Pause", [](Tween& t) { t.Pause(); }); }
    Self TogglePause() const {
        return Control("TogglePause", [](Tween& t) { t.isPlaying() ? t.Pause() : t.Play(); });
    }
    // Back to the start values and playing again; start callbacks do not fire a second time.
    Self Restart(bool includeDelay = true) const {
        return Control("Restart", [&](Tween& t) { t.Restart(includeDelay, true); });
    }
    // Back to the start values, paused.
    Self Rewind(bool includeDelay = true) const {
        return Control("Rewind", [&](Tween& t) { t.Restart(includeDelay, false); });
    }
    // Jumps to the end and fires OnComplete (callbacks placed inside a sequence are skipped);
    // then kills it unless auto-kill is off.
    void Complete() const {
        Control("Complete", [](Tween& t) {
            t.Complete();
            if (t.isComplete() && t.autoKill()) t.MarkKilled(false);
        });
    }
    // Ends it; with `complete` it first jumps to the end and fires OnComplete.
    void Kill(bool complete = false) const {
        Control("Kill", [&](Tween& t) {
            if (complete) t.Complete();
            t.MarkKilled(false);
        });
    }

    // ---- reading
    bool IsActive() const { return Get() != nullptr; }
    bool IsPlaying() const {
        const Tween* t = Get();
        return t && t->isPlaying();
    }
    bool IsComplete() const {
        const Tween* t = Get();
        return t && t->isComplete();
    }
    // One loop, or with `includeLoops` the delay and all loops (infinite when endless).
    float Duration(bool includeLoops = false) const {
        const Tween* t = Get();
        return t ? (includeLoops ? t->fullDuration() : t->duration()) : 0.0f;
    }
    float Elapsed() const {
        const Tween* t = Get();
        return t ? t->elapsed() : 0.0f;
    }
    int CompletedLoops() const {
        const Tween* t = Get();
        return t ? t->completedLoops() : 0;
    }
};

class TweenHandle final : public BasicTweenHandle<TweenHandle> {
public:
    using BasicTweenHandle::BasicTweenHandle;
};

} // namespace engine
