#pragma once

namespace Tools {

// The arena's actions on the debug options panel: AddThousandCoins, UnlockAllWeapons and EndRun
// (ends a run as the player's death would). They look their services up when run, so they act on
// whatever game is running.
class DebugOptions {
public:
    static void Register();
};

} // namespace Tools
