#pragma once
#include <functional>

#include "engine/tween/TweenHandle.hpp"

namespace engine {

// A timeline of tweens and callbacks that plays as one tween. Build it before it starts (the frame
// after creation): adding to a started sequence, or adding a tween that has started or belongs to
// another sequence, throws std::logic_error. Adding a dead handle does nothing. Callbacks placed on the
// timeline fire when the play head passes them, either way (a yoyo loop passes them going back too),
// but not when it jumps (Restart, Complete, Kill(true)). A tween inside whose linked object is gone is
// skipped while the rest plays on.
class Sequence final : public BasicTweenHandle<Sequence> {
public:
    using BasicTweenHandle::BasicTweenHandle;

    // At the end of the timeline.
    template <class H> Sequence Append(const BasicTweenHandle<H>& tween) const {
        return Build(tween.id(), [](Tween& s, Tween& t) { s.Append(t); });
    }
    // At the same time as the item added last.
    template <class H> Sequence Join(const BasicTweenHandle<H>& tween) const {
        return Build(tween.id(), [](Tween& s, Tween& t) { s.Join(t); });
    }
    // At `time` seconds from the start.
    template <class H> Sequence Insert(float time, const BasicTweenHandle<H>& tween) const {
        return Build(tween.id(), [time](Tween& s, Tween& t) { s.Insert(time, t); });
    }
    Sequence AppendInterval(float seconds) const;
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> call) const;
    Sequence InsertCallback(float time, std::function<void()> call) const;

    operator TweenHandle() const { return TweenHandle(_id); }

private:
    template <class Fn> Sequence Build(TweenId childId, Fn fn) const {
        Tween* sequence = Get();
        Tween* child    = tween_detail::Resolve(childId);
        if (sequence && child) fn(*sequence, *child);
        return *this;
    }
};

} // namespace engine
