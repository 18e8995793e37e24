#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routines/Routine.hpp"
#include "engine/routines/RoutineHandle.hpp"

namespace engine {

class Component;

// Runs the world's routines: each one resumes when what it waits for has come, and ends when it
// finishes, is stopped, or its owner's entity is deactivated or destroyed.
class RoutineScheduler {
    struct Entry {
        std::uint64_t           Id;
        Component*              Owner;
        Routine::Handle         Top;
        std::coroutine_handle<> Current;
        WaitKind                Kind = WaitKind::None;
        double                  ResumeAt = 0.0;
        std::uint64_t           SuspendedInFrame = 0;
        std::function<bool()>   Predicate;
        bool                    Running = false;
        bool                    Dead = false;
    };

    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t                       _nextId = 1;
    Entry*                              _running = nullptr;
    bool                                _needsCompaction = false;

public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&)            = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, Component* owner);
    void          Stop(RoutineHandle handle);
    void          StopOwnedBy(const Component* owner);
    bool          IsRunning(RoutineHandle handle) const;
    std::size_t   Count() const;

    // Frame phases
    void ResumeFrameWaits();  // next frame, seconds, conditions
    void ResumeFixedWaits();  // after a fixed step
    void ResumeEndOfFrame();  // at the end of the frame

    // Called from the awaitables.
    void Suspend(std::coroutine_handle<> at, WaitKind kind, double seconds, std::function<bool()> predicate);

private:
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    bool ConditionHolds(Entry& entry); // a failing condition ends its routine, as a throw inside it would
    void Compact();
    template <class Pred> void ResumeMatching(Pred pred);
};

} // namespace engine
