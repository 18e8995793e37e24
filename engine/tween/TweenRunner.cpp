/*
 * Keeps tweens in a pool of slots, advances the top-level ones once per frame and recycles the
 * dead ones. Creation takes a slot and lists it in _active; Animate walks that list and then calls
 * Sweep. Kill calls just mark a tween, and its slot returns to _free in a later Sweep, so
 * references held during callbacks stay usable. Ids carry the runner's serial and the slot's
 * generation, which Resolve checks.
 */
#include "engine/tween/TweenRunner.hpp"

#include <atomic>

namespace engine {
namespace {
// Runners of successive worlds never share ids.
std::atomic<std::uint32_t> g_nextSerial{1};
} // namespace

// Serials start at 1, which leaves 0 for a default TweenId that names no tween.
TweenRunner::TweenRunner() : _serial(g_nextSerial++) {}

// Slots hold pointers, so a Tween stays at its address when a callback creates more tweens and
// _slots grows. A tween later placed in a sequence also starts out in _active and stays there
// until the next Sweep.
Tween& TweenRunner::Allocate() {
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.push_back(std::make_unique<Tween>());
        _slots.back()->Slot = slot;
    }
    Tween& tween = *_slots[slot];
    _active.push_back(slot);
    return tween;
}

TweenId TweenRunner::Create(std::unique_ptr<TweenAction> action, float duration, const void* target) {
    Tween& tween = Allocate();
    tween.InitTween(std::move(action), duration, target);
    return TweenId{_serial, tween.Slot, tween.Generation};
}

TweenId TweenRunner::CreateSequence() {
    Tween& tween = Allocate();
    tween.InitSequence();
    return TweenId{_serial, tween.Slot, tween.Generation};
}

Tween* TweenRunner::Resolve(TweenId id) const {
    if (id.Runner != _serial || id.Slot >= _slots.size()) return nullptr;
    Tween* tween = _slots[id.Slot].get();
    // A killed tween is already out of reach here, although its slot keeps its generation until
    // Recycle.
    if (tween->Generation != id.Generation || tween->isKilled()) return nullptr;
    return tween;
}

void TweenRunner::Animate(float deltaTime, float unscaledDelta) {
    const std::size_t count = _active.size(); // tweens made by callbacks wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *_slots[_active[i]];
        // A callback of an earlier tween in this pass may have killed this one or put it in a
        // sequence.
        if (tween.isKilled() || tween.isNested()) continue;
        if (tween.isLinkLost()) {
            tween.MarkKilled(true);
            continue;
        }
        if (!tween.isPlaying()) continue;
        tween.Advance(tween.isUnscaled() ? unscaledDelta : deltaTime);
        // The callbacks run by Advance may already have killed the tween, so that is checked
        // before marking it.
        if (tween.isComplete() && tween.autoKill() && !tween.isKilled()) tween.MarkKilled(false);
    }
    Sweep();
}

// Frees killed tweens (with everything inside them) and drops nested ones from the top-level list.
// Recycling waits until the list is settled: freeing a sequence resets its children, which must not
// then pass for live top-level tweens further down the list.
void TweenRunner::Sweep() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        Tween& tween = *_slots[_active[i]];
        // Tested before isKilled because a nested tween is recycled through its sequence; listing
        // it in _dead as well would put its slot into _free twice.
        if (tween.isNested()) continue;
        if (tween.isKilled()) {
            _dead.push_back(_active[i]);
            continue;
        }
        // Compacts in place, keeping creation order: with slots 4, 7, 2 and 7 killed, _active
        // becomes 4, 2 and _dead holds 7. The write position never passes the read position.
        _active[kept++] = _active[i];
    }
    _active.resize(kept);
    for (std::uint32_t slot : _dead) Recycle(*_slots[slot]);
    _dead.clear();
}

void TweenRunner::Recycle(Tween& tween) {
    // Nested tweens have left _active, so their sequence is what leads back to their slots.
    for (const Tween::Item& item : tween.items())
        if (item.Child) Recycle(*item.Child);
    // Ids handed out for the old tween stop matching from here on, before the slot can be taken
    // again.
    ++tween.Generation;
    tween.Reset();
    _free.push_back(tween.Slot);
}

int TweenRunner::Kill(Tween& tween, bool complete) {
    if (tween.isKilled()) return 0;
    if (complete) tween.Complete();
    tween.MarkKilled(false);
    return 1;
}

// A null target matches every top-level tween, which KillAll relies on; the methods that take a
// target turn null away first, or a null would reach them all. The size is read again on each
// turn, so tweens added by callbacks are visited in the same call.
template <class Fn>
int TweenRunner::ForTarget(const void* target, Fn fn) {
    int reached = 0;
    // By index: the callbacks fired on the way may create tweens.
    for (std::size_t i = 0; i < _active.size(); ++i) {
        Tween& tween = *_slots[_active[i]];
        if (tween.isKilled() || tween.isNested()) continue;
        if (target && tween.target() != target) continue;
        fn(tween);
        ++reached;
    }
    return reached;
}

int TweenRunner::KillAll(bool complete) {
    const int reached = ForTarget(nullptr, [complete](Tween& t) {
        if (complete) t.Complete();
        t.MarkKilled(false);
    });
    return reached;
}

int TweenRunner::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    const int reached = ForTarget(target, [complete](Tween& t) {
        if (complete) t.Complete();
        t.MarkKilled(false);
    });
    return reached;
}

int TweenRunner::CompleteTarget(const void* target) {
    if (!target) return 0;
    const int reached = ForTarget(target, [](Tween& t) {
        t.Complete();
        // With auto-kill off the completed tween stays in its slot and can be restarted.
        if (t.autoKill()) t.MarkKilled(false);
    });
    return reached;
}

int TweenRunner::PauseTarget(const void* target) {
    return target ? ForTarget(target, [](Tween& t) { t.Pause(); }) : 0;
}

int TweenRunner::PlayTarget(const void* target) {
    return target ? ForTarget(target, [](Tween& t) { t.Play(); }) : 0;
}

int TweenRunner::ActiveCount() const {
    int count = 0;
    for (std::uint32_t slot : _active) {
        const Tween& t = *_slots[slot];
        // Killed and nested tweens can linger in _active until the next Sweep, so the list's size
        // would count too many.
        if (!t.isKilled() && !t.isNested()) ++count;
    }
    return count;
}

int TweenRunner::PlayingCount() const {
    int count = 0;
    for (std::uint32_t slot : _active) {
        const Tween& t = *_slots[slot];
        if (!t.isKilled() && !t.isNested() && t.isPlaying()) ++count;
    }
    return count;
}

} // namespace engine
