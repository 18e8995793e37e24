#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app::autoplay {

// One finished run as the autoplay summary reports it.
struct RunRecord {
    std::string              Weapon = "Pistol";
    int                      Kills  = 0;
    double                   GameSeconds = 0.0;   // simulated seconds from the start tap's effect to the death
    std::vector<int>         LevelUpKills;        // the run's kill count at each level-up
    std::vector<std::string> Abilities;           // the choices, in order
    int                      Reward         = 0;
    int                      MoneyAfter     = 0;  // after the reward was paid
    int                      UpgradesBought = 0;  // damage upgrades bought in the lobby before this run
    std::vector<std::string> UnlockedAfter;       // unlocked weapons once the loss was counted
};

// The whole autoplay session: what checks and people read at the end.
struct AutoplaySummary {
    std::uint64_t          Seed = 0;
    std::vector<RunRecord> Runs;
    std::uint64_t          Frames      = 0;
    double                 GameSeconds = 0.0;  // simulated (unscaled) seconds of the session
    double                 WallSeconds = 0.0;

    double GameSecondsPerWallSecond() const;
    // {"game":"arena","seed":…,"runs":[…],"frames":…,"wall_seconds":…,"game_seconds_per_wall_second":…}
    std::string ToJson() const;
    // A few lines for a person at a terminal.
    std::string ToText() const;
};

// Writes the JSON summary to `path`; throws std::runtime_error naming the file when it cannot be written.
void WriteSummaryFile(const AutoplaySummary& summary, const std::string& path);
// The same for any game's summary, given as its JSON text.
void WriteSummaryText(const std::string& json, const std::string& path);

} // namespace app::autoplay
