#pragma once
#include <functional>

namespace engine {

enum class ImpactStrength { Light, Medium, Heavy };

// Short vibration pulses. A global switch turns them off (a player setting). The platform sets a
// backend (a game controller's rumble, a phone's vibrator); without one a pulse only counts.
// Counts are kept per strength for pulses that were played (not while switched off), per World.
class Haptics {
public:
    using Backend = std::function<void(ImpactStrength)>;

    static void Impact(ImpactStrength strength);
    static void SetEnabled(bool enabled);
    static bool isEnabled();

    static int  Count(ImpactStrength strength);
    static int  TotalCount();
    static void ResetCounts();

    // Process-wide: the platform sets it once; an empty function removes it.
    static void SetBackend(Backend backend);
};

} // namespace engine
