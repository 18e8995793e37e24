/*
 * Counts each pulse in the current World, then hands it to one process-wide callback. All calls
 * but SetBackend go through HapticsState::Current(), which adds the state to the World on first
 * use, so even reading a count can create it. The callback is held apart from that state and so
 * stays set when the World changes.
 */
#include "engine/input/Haptics.hpp"

#include <array>

#include "engine/core/Subsystem.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {

// Per-World switch and counts, so that every World starts switched on and from zero.
class HapticsState : public Subsystem {
public:
    static HapticsState* s_instance;

    bool               Enabled = true;
    std::array<int, 3> Counts{};

    HapticsState() { s_instance = this; }
    ~HapticsState() override {
        // A newer instance may already have taken the pointer, so only its present owner clears
        // it.
        if (s_instance == this) s_instance = nullptr;
    }
    static HapticsState& Current() {
        if (!s_instance) World::Current().AddSubsystem<HapticsState>();
        return *s_instance;
    }
};

HapticsState* HapticsState::s_instance = nullptr;

Haptics::Backend& BackendSlot() {
    static Haptics::Backend backend;
    return backend;
}

} // namespace

void Haptics::Impact(ImpactStrength strength) {
    HapticsState& state = HapticsState::Current();
    // A negative value cast to an unsigned type becomes huge, so this one test refuses both ends
    // of the range.
    if (!state.Enabled || static_cast<std::size_t>(strength) >= state.Counts.size()) return;
    // Counted before the backend runs, so a backend that reads Count() finds this pulse included.
    state.Counts[static_cast<std::size_t>(strength)] += 1;
    if (const Backend& backend = BackendSlot()) backend(strength);
}

void Haptics::SetEnabled(bool enabled) { HapticsState::Current().Enabled = enabled; }

bool Haptics::isEnabled() { return HapticsState::Current().Enabled; }

int Haptics::Count(ImpactStrength strength) {
    const auto& counts = HapticsState::Current().Counts;
    const auto  index  = static_cast<std::size_t>(strength);
    return index < counts.size() ? counts[index] : 0;
}

int Haptics::TotalCount() {
    const auto& counts = HapticsState::Current().Counts;
    return counts[0] + counts[1] + counts[2];
}

void Haptics::ResetCounts() { HapticsState::Current().Counts.fill(0); }

void Haptics::SetBackend(Backend backend) { BackendSlot() = std::move(backend); }

} // namespace engine
