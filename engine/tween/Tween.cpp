/*
 * Moves a tween or a sequence through its delay and loops, and turns each step into a render of an
 * action or of the items on a timeline. StepForward and StepBackward cut a time step at loop
 * boundaries, Render maps the loop position to eased progress or timeline time, and RenderSequence
 * passes that time to the children through GotoNested, which steps them in turn. Callbacks can
 * kill or restart the tween in the middle of a step, so the stepping code remembers _epoch on
 * entry and returns once it has changed.
 */
#include "engine/tween/Tween.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Log.hpp"

namespace engine {
namespace {
// Also used as a step length: infinity minus any finite room is still infinity, so one step runs
// through every remaining loop.
constexpr float Forever = std::numeric_limits<float>::infinity();
// Frame steps summed in float fall a hair short of round durations (60 × 1/60 < 1); this much short
// still counts as the end, so a one-second tween ends on frame 60 and not 61.
constexpr float TimeTolerance = 1e-5f;
} // namespace

// Slot and Generation are saved first because assigning a new Tween would set both to 0.
void Tween::Reset() {
    const std::uint32_t slot       = Slot;
    const std::uint32_t generation = Generation;
    *this                          = Tween();
    Slot                           = slot;
    Generation                     = generation;
}

void Tween::InitTween(std::unique_ptr<TweenAction> action, float duration, const void* target) {
    _action   = std::move(action);
    // NaN and infinite durations become 0, as negative ones do, so _duration starts out finite.
    _duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    _target   = target;
}

void Tween::InitSequence() {
    _isSequence = true;
    _ease       = Ease::Linear;
}

// ---- settings ------------------------------------------------------------------

void Tween::ForbidNested(const char* what) const {
    if (_parent) throw std::logic_error(std::string("Tween: cannot change the ") + what + " of a tween inside a sequence");
}

// Drops the curve, since EasedProgress prefers a curve to the ease whenever one is set.
void Tween::SetEase(Ease ease, const EaseShape& shape) {
    _ease  = ease;
    _shape = shape;
    _curve.reset();
}

void Tween::SetEase(std::shared_ptr<const AnimationCurve> curve) { _curve = std::move(curve); }

void Tween::SetLoops(int loops, LoopType type) {
    ForbidNested("loops");
    // Any negative count becomes -1 (endless) and 0 becomes 1, so -3 gives -1.
    _loops    = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
}

void Tween::SetDelay(float delay) {
    ForbidNested("delay");
    _delay = std::isfinite(delay) ? std::max(0.0f, delay) : 0.0f;
}

void Tween::SetRelative(bool relative) {
    if (_action) _action->SetRelative(relative);
}

void Tween::SetFrom() {
    // Ignored once started, when the action has already begun.
    if (_action && !_started) _action->SetFrom();
}

void Tween::SetLink(std::weak_ptr<void> token) {
    _link   = std::move(token);
    // A weak_ptr that was never set also reports expired, so this flag tells "no link" from "link
    // lost".
    _linked = true;
}

// With a delay of 0.5, a duration of 2 and 3 loops this is 6.5: the delay counts once, not per
// loop.
float Tween::fullDuration() const {
    if (_loops < 0) return Forever;
    return _delay + _duration * static_cast<float>(_loops);
}

// ---- sequence building ---------------------------------------------------------

void Tween::AddItem(float start, Tween* child, CallbackPtr call) {
    start = std::isfinite(start) ? std::max(0.0f, start) : 0.0f;
    if (child) {
        if (child == this) throw std::logic_error("Sequence: a sequence cannot contain itself");
        if (child->_parent) throw std::logic_error("Sequence: the tween already belongs to a sequence");
        if (child->_started) throw std::logic_error("Sequence: the tween has already started");
        // Must come before fullDuration() is read below, or the sequence would become infinitely
        // long.
        if (child->_loops < 0) {
            Log::Warning("Sequence: an endless tween inside a sequence plays one loop");
            child->_loops = 1;
        }
        child->_parent  = this;
        child->_playing = true;
    }
    if (_started) throw std::logic_error("Sequence: cannot add to a sequence that has already started");
    const float end = start + (child ? child->fullDuration() : 0.0f);
    _items.push_back(Item{start, child, std::move(call)});
    // Keep the timeline ordered by start so that a forward pass meets items in time order;
    // items that start together keep the order they were added in.
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.Start < b.Start; });
    // Join reads this, so after a callback is added, Join starts at that callback's time.
    _lastItemStart = start;
    _duration      = std::max(_duration, end);
}

// Starts at the end of the longest item, not of the last one: after a 1 s tween joined by a 3 s
// one, the next Append starts at 3.
void Tween::Append(Tween& child) { AddItem(_duration, &child, nullptr); }
void Tween::Join(Tween& child) { AddItem(_lastItemStart, &child, nullptr); }
void Tween::Insert(float time, Tween& child) { AddItem(time, &child, nullptr); }
void Tween::InsertCallback(float time, CallbackPtr call) { AddItem(time, nullptr, std::move(call)); }

void Tween::AppendInterval(float interval) {
    if (_started) throw std::logic_error("Sequence: cannot add to a sequence that has already started");
    // Only the end moves; _lastItemStart stays, so a following Join still lines up with the last
    // item and not with the gap.
    if (std::isfinite(interval) && interval > 0.0f) _duration += interval;
}

void Tween::PrependInterval(float interval) {
    if (_started) throw std::logic_error("Sequence: cannot add to a sequence that has already started");
    if (!std::isfinite(interval) || interval <= 0.0f) return;
    // Every start shifts by the same amount, so the order holds and no new sort is needed.
    for (Item& item : _items) item.Start += interval;
    _lastItemStart += interval;
    _duration += interval;
}

// ---- control -------------------------------------------------------------------

void Tween::BumpEpoch() {
    ++_epoch;
    for (Item& item : _items)
        if (item.Child) item.Child->BumpEpoch();
}

void Tween::Restart(bool includeDelay, bool play) {
    // Makes a step that is running further up the call stack stop instead of going on from the old
    // position.
    BumpEpoch();
    // Puts the animated values back silently. _started stays true, so the replay neither begins
    // the action again nor fires _onStart.
    if (_started) StepBackward(Forever, false);
    _loop         = 0;
    _position     = 0.0f;
    _delayElapsed = includeDelay ? 0.0f : _delay;
    _complete     = false;
    _freshLoop    = true;
    _playing      = play;
}

void Tween::Complete() {
    if (_complete || _killed) return;
    BumpEpoch();
    // StepForward(Forever) would never leave its loop here, because there is no last loop to
    // reach.
    if (_loops < 0) {
        // An endless tween has no last loop: it stops at the end of the one it is in.
        _delayElapsed = _delay;
        if (!_started) StepForward(0.0f, true, false);
        if (_killed) return;
        Render(_position, _duration, false);
        _position = _duration;
        _complete = true;
        Fire(_onComplete);
        return;
    }
    StepForward(Forever, true, false);
}

void Tween::MarkKilled(bool quietly) {
    if (_killed) return;
    BumpEpoch();
    // Set before the callback, so a kill from inside _onKill returns at once. Children are killed
    // quietly and fire no _onKill of their own.
    _killed = true;
    for (Item& item : _items)
        if (item.Child) item.Child->MarkKilled(true);
    if (!quietly) Fire(_onKill);
}

void Tween::Fire(const CallbackPtr& callback) {
    // A copy keeps the callback alive even if it replaces itself while it runs.
    if (CallbackPtr keep = callback) (*keep)();
}

// ---- stepping ------------------------------------------------------------------

void Tween::BeginAction() {
    if (_action && !isLinkLost()) _action->Begin();
}

float Tween::EasedProgress(float raw) const {
    if (_curve) {
        if (_curve->empty()) return raw;
        // Progress is stretched over the curve's own length: if its last key is at 2, progress 0.5
        // is evaluated at time 1.
        return _curve->Evaluate(raw * _curve->lastTime());
    }
    return EaseValue(_ease, raw, _shape);
}

void Tween::StepForward(float dt, bool fireOwn, bool fireInner) {
    if (_complete || _killed) return;
    const std::uint32_t epoch = _epoch;
    // Written as a negation so that NaN, which fails every comparison, also becomes 0.
    if (!(dt >= 0.0f)) dt = 0.0f;

    if (_delayElapsed < _delay) {
        _delayElapsed += dt;
        if (_delayElapsed < _delay) return;
        // Time beyond the delay is not lost: with a delay of 0.5, a first step of 0.7 puts 0.2
        // into the loop.
        dt            = _delayElapsed - _delay;
        _delayElapsed = _delay;
        if (std::isnan(dt)) dt = Forever;
    }
    if (!_started) {
        _started = true;
        BeginAction();
        if (fireOwn) Fire(_onStart);
        if (Interrupted(epoch)) return;
    }

    bool finished = false;
    // Each pass uses up at most one loop. With a duration of 1, position 0.9 and dt 0.25, the
    // first pass renders the end and the second goes on with 0.15.
    for (;;) {
        const float from = _position;
        const float room = std::max(0.0f, _duration - _position);
        if (dt < room - TimeTolerance) {
            _position += dt;
            Render(from, _position, fireInner);
            if (Interrupted(epoch)) return;
            break;
        }
        // Within the tolerance dt can be slightly less than room, hence the clamp.
        dt = std::max(0.0f, dt - room);
        _position = _duration;
        Render(from, _duration, fireInner);
        if (Interrupted(epoch)) return;
        // _loop and _position stay on the end of the last loop, which is where StepBackward has to
        // begin.
        if (_loops >= 0 && _loop + 1 >= _loops) {
            finished = true;
            break;
        }
        if (fireOwn) Fire(_onStepComplete);
        if (Interrupted(epoch)) return;
        ++_loop;
        _position = 0.0f;
        if (_loopType == LoopType::Restart) {
            _freshLoop = true;
            if (_isSequence) RenderSequence(_duration, 0.0f, false); // rewind what is inside
            if (Interrupted(epoch)) return;
        }
        if (_duration <= 0.0f && _loops < 0) break; // an endless empty loop: one per step
    }

    if (fireOwn) Fire(_onUpdate);
    if (!finished || Interrupted(epoch)) return;
    // Set before the callbacks, so a Restart from one of them clears it and is not overwritten.
    _complete = true;
    if (fireOwn) Fire(_onStepComplete);
    if (Interrupted(epoch)) return;
    if (fireOwn) Fire(_onComplete);
}

// Only a sequence moves its children backwards (a yoyo loop, a restart); no own callbacks fire.
void Tween::StepBackward(float dt, bool fireInner) {
    if (_killed) return;
    const std::uint32_t epoch = _epoch;
    if (!_started) {
        _delayElapsed = std::max(0.0f, _delayElapsed - dt);
        return;
    }
    // StepForward refuses a complete tween, so a yoyo parent could not play this one forward again
    // without this.
    _complete = false;
    for (;;) {
        const float from = _position;
        if (dt < _position) {
            _position -= dt;
            Render(from, _position, fireInner, false);
            return;
        }
        dt -= _position;
        _position = 0.0f;
        Render(from, 0.0f, fireInner, false);
        if (Interrupted(epoch)) return;
        // Time left over before the first loop goes back into the delay.
        if (_loop == 0) {
            _delayElapsed = std::max(0.0f, _delayElapsed - dt);
            return;
        }
        --_loop;
        _position = _duration;
        // Entering an earlier loop from its end needs the children at their end state, so they are
        // run forward without callbacks.
        if (_loopType == LoopType::Restart && _isSequence) RenderSequence(0.0f, _duration, false);
        if (Interrupted(epoch)) return;
    }
}

// `position` counts from the child's place on the timeline and includes its delay: a child at 2
// with a delay of 0.5 is 0.5 into its loop when the sequence is at 3.
void Tween::GotoNested(float position, bool forward, bool fire) {
    const float current = fullPosition();
    if (forward) {
        if (position >= fullDuration()) {
            // An infinite step lands exactly on the end, where a computed difference could fall
            // short by rounding.
            if (!_complete) StepForward(Forever, fire, fire);
        } else if (position > current) {
            StepForward(position - current, fire, fire);
        }
        return;
    }
    if (position <= 0.0f) {
        StepBackward(Forever, fire);
    } else if (position < current) {
        StepBackward(current - position, fire);
    }
}

void Tween::Render(float from, float to, bool fireInner, bool forward) {
    if (_isSequence) {
        // Odd yoyo loops are mirrored: with a duration of 2, moving from 0 to 0.5 becomes timeline
        // time 2 to 1.5, which RenderSequence sees as going backwards.
        float a = backwards() ? _duration - from : from;
        float b = backwards() ? _duration - to : to;
        if (_freshLoop && forward) {
            a          = -1.0f; // from before the start, so callbacks at time 0 fire
            _freshLoop = false;
        }
        RenderSequence(a, b, fireInner);
        return;
    }
    _freshLoop = false;
    if (!_action || isLinkLost()) return;
    // A zero duration would divide by zero, so it jumps to the end going forward and to the start
    // going back.
    float raw = _duration > 0.0f ? to / _duration : (forward ? 1.0f : 0.0f);
    // Mirrored before easing, so the way back retraces the same eased path.
    if (backwards()) raw = 1.0f - raw;
    _action->Render(EasedProgress(raw));
}

void Tween::RenderSequence(float from, float to, bool fireInner) {
    const std::uint32_t epoch = _epoch;
    if (to >= from) {
        for (const Item& item : _items) {
            if (!item.Child) {
                // The start is excluded and the end included; the backward pass does the opposite.
                // A callback exactly at a yoyo turning point therefore fires once, not twice.
                if (fireInner && from < item.Start && item.Start <= to) Fire(item.Call);
            } else if (item.Start <= to) {
                item.Child->GotoNested(to - item.Start, true, fireInner);
            }
            if (Interrupted(epoch)) return;
        }
        return;
    }
    // Runs in reverse so that, when two children write the same property, the earlier one writes
    // last and restores its start value.
    for (std::size_t i = _items.size(); i-- > 0;) {
        const Item& item = _items[i];
        if (!item.Child) {
            if (fireInner && to <= item.Start && item.Start < from) Fire(item.Call);
        } else if (item.Child->_started || item.Child->_delayElapsed > 0.0f) {
            // A child placed after `to` is clamped to 0, which rewinds it completely.
            item.Child->GotoNested(std::max(0.0f, to - item.Start), false, fireInner);
        }
        if (Interrupted(epoch)) return;
    }
}

} // namespace engine
