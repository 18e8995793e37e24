#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenActions.hpp"

namespace engine {

enum class LoopType {
    Restart, // every loop starts again from the start
    Yoyo,    // every other loop plays backwards
};

// One running tween or sequence, as the runner stores it. Game code never sees this: it holds a
// TweenHandle. Time moves in steps; the callbacks fired on the way may kill, restart or create
// tweens, so every step checks whether it was interrupted before it goes on.
class Tween {
public:
    using Callback    = std::function<void()>;
    using CallbackPtr = std::shared_ptr<const Callback>;

    // A child tween or a callback placed on a sequence's timeline.
    struct Item {
        float       Start = 0.0f;
        Tween*      Child = nullptr; // null for a callback
        CallbackPtr Call;
    };

private:
    // What it changes
    std::unique_ptr<TweenAction> _action;
    bool                         _isSequence = false;
    std::vector<Item>            _items;
    float                        _lastItemStart = 0.0f;
    Tween*                       _parent        = nullptr;
    const void*                  _target        = nullptr;
    std::weak_ptr<void>          _link;
    bool                         _linked = false;

    // Settings
    float                                 _duration = 0.0f;
    float                                 _delay    = 0.0f;
    int                                   _loops    = 1; // -1: endless
    LoopType                              _loopType = LoopType::Restart;
    Ease                                  _ease     = Ease::OutQuad;
    EaseShape                             _shape;
    std::shared_ptr<const AnimationCurve> _curve;
    bool                                  _unscaled = false;
    bool                                  _autoKill = true;

    // Callbacks
    CallbackPtr _onStart;
    CallbackPtr _onUpdate;
    CallbackPtr _onStepComplete;
    CallbackPtr _onComplete;
    CallbackPtr _onKill;

    // Progress
    bool          _playing      = true;
    bool          _started      = false;
    bool          _complete     = false;
    bool          _killed       = false;
    bool          _freshLoop    = true; // the current loop was entered from before its start
    float         _delayElapsed = 0.0f;
    int           _loop         = 0;
    float         _position     = 0.0f; // within the current loop, 0.._duration
    std::uint32_t _epoch        = 0;    // bumped by anything that moves the tween from outside a step

public:
    std::uint32_t Slot       = 0;
    std::uint32_t Generation = 0;

    void Reset();
    void InitTween(std::unique_ptr<TweenAction> action, float duration, const void* target);
    void InitSequence();

    // ---- settings
    void SetEase(Ease ease, const EaseShape& shape);
    void SetEase(std::shared_ptr<const AnimationCurve> curve);
    void SetLoops(int loops, LoopType type);
    void SetDelay(float delay);
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    void SetAutoKill(bool autoKill) { _autoKill = autoKill; }
    void SetRelative(bool relative);
    void SetFrom();
    void SetTarget(const void* target) { _target = target; }
    void SetLink(std::weak_ptr<void> token);
    void SetOnStart(CallbackPtr c) { _onStart = std::move(c); }
    void SetOnUpdate(CallbackPtr c) { _onUpdate = std::move(c); }
    void SetOnStepComplete(CallbackPtr c) { _onStepComplete = std::move(c); }
    void SetOnComplete(CallbackPtr c) { _onComplete = std::move(c); }
    void SetOnKill(CallbackPtr c) { _onKill = std::move(c); }

    // ---- sequence building
    void AddItem(float start, Tween* child, CallbackPtr call);
    void Append(Tween& child);
    void Join(Tween& child);
    void Insert(float time, Tween& child);
    void AppendInterval(float interval);
    void PrependInterval(float interval);
    void AppendCallback(CallbackPtr call) { AddItem(_duration, nullptr, std::move(call)); }
    void InsertCallback(float time, CallbackPtr call);

    // ---- reading
    bool        isSequence() const { return _isSequence; }
    bool        isNested() const { return _parent != nullptr; }
    bool        isPlaying() const { return _playing && !_complete && !_killed; }
    bool        isComplete() const { return _complete; }
    bool        isKilled() const { return _killed; }
    bool        hasStarted() const { return _started; }
    bool        isUnscaled() const { return _unscaled; }
    bool        autoKill() const { return _autoKill; }
    bool        isLinkLost() const { return _linked && _link.expired(); }
    const void* target() const { return _target; }
    float       duration() const { return _duration; }
    float       delay() const { return _delay; }
    int         loops() const { return _loops; }
    int         completedLoops() const { return _complete ? _loops : _loop; }
    float       elapsed() const { return _position; }
    // Delay plus every loop; infinite for endless loops.
    float fullDuration() const;
    const std::vector<Item>& items() const { return _items; }

    // ---- control
    void Play() { _playing = true; }
    void Pause() { _playing = false; }
    void Restart(bool includeDelay, bool play);
    void Complete(); // to the end, firing its own completion but not the callbacks inside
    void MarkKilled(bool quietly);

    // The runner's step for a top-level tween.
    void Advance(float deltaTime) { StepForward(deltaTime, true, true); }

private:
    void StepForward(float dt, bool fireOwn, bool fireInner);
    void StepBackward(float dt, bool fireInner);
    void GotoNested(float position, bool forward, bool fire);
    void Render(float from, float to, bool fireInner, bool forward = true);
    void RenderSequence(float from, float to, bool fireInner);
    void BeginAction();
    float EasedProgress(float raw) const;
    bool  backwards() const { return _loopType == LoopType::Yoyo && (_loop % 2) == 1; }
    float fullPosition() const { return _delayElapsed + static_cast<float>(_loop) * _duration + _position; }
    bool  Interrupted(std::uint32_t epoch) const { return _killed || _epoch != epoch; }
    void  BumpEpoch(); // this tween and everything inside it
    void  ForbidNested(const char* what) const;
    static void Fire(const CallbackPtr& callback);
};

} // namespace engine
