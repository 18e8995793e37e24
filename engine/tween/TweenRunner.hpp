#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

// Names one tween in one runner; a slot's generation changes whenever the slot is reused, so an old
// id never reaches a newer tween.
struct TweenId {
    std::uint32_t Runner     = 0;
    std::uint32_t Slot       = 0;
    std::uint32_t Generation = 0;
};

// The world's tween module: owns every tween in a pool of reused slots and advances the top-level
// ones, in creation order, in the frame's animation phase (scaled or unscaled time per tween).
// A tween whose linked object was destroyed is dropped there without any callback.
// Tweens created while it runs begin on the next frame. Killed tweens free their slots at the end of
// the next animation phase, never in the middle of a callback.
class TweenRunner final : public Subsystem {
    std::vector<std::unique_ptr<Tween>> _slots;
    std::vector<std::uint32_t>          _free;
    std::vector<std::uint32_t>          _active; // top-level tweens, in creation order
    std::vector<std::uint32_t>          _dead;   // scratch for the sweep
    std::uint32_t                       _serial;

public:
    TweenRunner();

    void Animate(float deltaTime, float unscaledDelta) override;

    // Creation and lookup
    TweenId Create(std::unique_ptr<TweenAction> action, float duration, const void* target);
    TweenId CreateSequence();
    Tween*  Resolve(TweenId id) const;

    // Control by group; each returns how many top-level tweens it reached.
    int Kill(Tween& tween, bool complete);
    int KillAll(bool complete);
    int KillTarget(const void* target, bool complete);
    int CompleteTarget(const void* target);
    int PauseTarget(const void* target);
    int PlayTarget(const void* target);

    // Top-level tweens that are alive (playing, paused or kept after completion).
    int ActiveCount() const;
    int PlayingCount() const;
    // Slots ever allocated, alive or free: stays flat in steady state.
    std::size_t PoolSize() const { return _slots.size(); }

private:
    Tween& Allocate();
    void   Recycle(Tween& tween);
    void   Sweep();
    template <class Fn> int ForTarget(const void* target, Fn fn);
};

} // namespace engine
