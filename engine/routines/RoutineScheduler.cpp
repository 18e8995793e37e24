/*
 * Drives coroutines through the phases of a frame. Start runs a routine at once up to its first
 * wait, where the awaitable calls SuspendRunningRoutine and the wait is filed on the entry
 * _running points to. A later phase call picks the entries whose wait has come and hands them to
 * Resume; Finish destroys the coroutine and logs an exception that escaped it. Ended entries are
 * only marked Dead and stay in the list until Compact runs after a pass, so the loop's indexes
 * hold.
 */
#include "engine/routines/RoutineScheduler.hpp"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

namespace engine {

void SuspendRunningRoutine(std::coroutine_handle<> at, WaitKind kind, double seconds, std::function<bool()> predicate) {
    World::Current().Routines().Suspend(at, kind, seconds, std::move(predicate));
}

RoutineScheduler::~RoutineScheduler() {
    // Finish clears Top and sets Dead, so a coroutine it destroyed is not destroyed twice.
    for (auto& e : _entries)
        if (!e->Dead && e->Top) e->Top.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::Handle top = routine.Release();
    if (!top) return {};
    auto   entry = std::make_unique<Entry>();
    // The Entry is on the heap, so this reference survives the vector growing when the routine
    // starts others during Resume.
    Entry& e     = *entry;
    e.Id         = _nextId++;
    e.Owner      = owner;
    e.Top        = top;
    e.Current    = top;
    _entries.push_back(std::move(entry));
    const RoutineHandle handle{e.Id};
    Resume(e);
    return handle;
}

void RoutineScheduler::Suspend(std::coroutine_handle<> at, WaitKind kind, double seconds, std::function<bool()> predicate) {
    assert(_running && "a routine wait was awaited outside a running routine");
    // Still stops the misuse in builds where NDEBUG removes the assert.
    if (!_running) throw std::logic_error("A routine wait was awaited outside a routine started by StartRoutine");
    Entry& e           = *_running;
    // This may be a nested routine's coroutine. Top stays the outermost one, whose end ends the
    // entry.
    e.Current          = at;
    e.Kind             = kind;
    e.SuspendedInFrame = Time::frameCount();
    e.Predicate        = std::move(predicate);
    const Time::State& t = Time::Current();
    // A 0.5 second wait begun at time 2.0 gives 2.5, and the first frame phase at or past that
    // resumes it.
    if (kind == WaitKind::ScaledSeconds) e.ResumeAt = t.Time + seconds;
    if (kind == WaitKind::RealSeconds) e.ResumeAt = t.UnscaledTime + seconds;
}

void RoutineScheduler::Resume(Entry& e) {
    // A routine can start another from its own body. Putting the outer one back files its next
    // wait on its own entry.
    Entry* outer = _running;
    _running     = &e;
    e.Running    = true;
    // Cleared before resuming, because the coroutine may file its next wait before resume()
    // returns.
    e.Kind       = WaitKind::None;
    e.Predicate  = nullptr;
    e.Current.resume();
    e.Running = false;
    _running  = outer;
    // Dead here means the routine was stopped during its own run, and its cleanup was left until
    // it had suspended or ended.
    if (e.Top.done() || e.Dead) Finish(e);
}

namespace {
void LogFailure(const Component* owner, const std::exception_ptr& error) {
    const std::string where = owner ? " on \"" + owner->entity().name() + "\"" : std::string();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        Log::Error("Routine" + where + " failed: " + ex.what());
    } catch (...) {
        Log::Error("Routine" + where + " failed with an unknown exception");
    }
}
} // namespace

void RoutineScheduler::Finish(Entry& e) {
    if (e.Top) {
        // An exception in a nested routine is rethrown in the one awaiting it, so only what
        // escapes the outermost is logged here.
        if (e.Top.done() && e.Top.promise().Error) LogFailure(e.Owner, e.Top.promise().Error);
        e.Top.destroy();
        e.Top = {};
    }
    e.Dead           = true;
    _needsCompaction = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : _entries) {
        if (e->Id != handle.Id || e->Dead) continue;
        e->Dead = true;
        // A running coroutine must not be destroyed under its own feet, so Resume finishes it once
        // control is back.
        if (!e->Running) Finish(*e);
        return;
    }
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    for (auto& e : _entries) {
        if (e->Owner != owner || e->Dead) continue;
        e->Dead = true;
        if (!e->Running) Finish(*e);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& e : _entries)
        if (e->Id == handle.Id) return !e->Dead;
    return false;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->Dead; }));
}

template <class Pred>
void RoutineScheduler::ResumeMatching(Pred pred) {
    // Fixed before the loop, so routines started during this pass are not visited until a later
    // one.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *_entries[i];
        if (e.Dead || e.Running || !pred(e)) continue;
        Resume(e);
    }
    if (_needsCompaction) Compact();
}

void RoutineScheduler::ResumeFrameWaits() {
    const Time::State&  t     = Time::Current();
    const std::uint64_t frame = t.FrameCount;
    ResumeMatching([&](Entry& e) {
        // A routine that suspended in frame 10 resumes in frame 11 at the earliest, even from a
        // wait of zero seconds.
        if (e.SuspendedInFrame >= frame) return false;
        switch (e.Kind) {
            case WaitKind::NextFrame: return true;
            case WaitKind::ScaledSeconds: return t.Time >= e.ResumeAt;
            case WaitKind::RealSeconds: return t.UnscaledTime >= e.ResumeAt;
            case WaitKind::Until: return ConditionHolds(e);
            default: return false;
        }
    });
}

bool RoutineScheduler::ConditionHolds(Entry& e) {
    try {
        return e.Predicate && e.Predicate();
    } catch (...) {
        LogFailure(e.Owner, std::current_exception());
        // The coroutine is gone after this, so false keeps ResumeMatching from resuming it.
        Finish(e);
        return false;
    }
}

void RoutineScheduler::ResumeFixedWaits() {
    ResumeMatching([](Entry& e) { return e.Kind == WaitKind::FixedUpdate; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeMatching([](Entry& e) { return e.Kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
    _needsCompaction = false;
    // Running entries are kept, since Resume still uses them after the coroutine returns.
    std::erase_if(_entries, [](const auto& e) { return e->Dead && !e->Running; });
}

} // namespace engine
