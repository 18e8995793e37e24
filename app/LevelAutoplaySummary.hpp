#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app::autoplay {

// One finished level as the level game's autoplay summary reports it.
struct LevelRecord {
    std::string World;           // the world's code: "N", "F", "P", "C"
    int         Level       = 0; // the level number the player sees (won levels + 1)
    std::string Result;          // "Win" or "Lose"
    double      GameSeconds = 0.0; // from the tap on play to the level's end
    int         Kills       = 0;
    int         HeadShots   = 0;
    int         Reward      = 0;
    int         MoneyAfter  = 0;   // once the reward was paid
    std::string Weapon;            // the equipped weapon's id
};

struct LevelAutoplaySummary {
    std::uint64_t            Seed = 0;
    std::vector<LevelRecord> Levels;
    std::uint64_t            Frames      = 0;
    double                   GameSeconds = 0.0; // simulated (unscaled) seconds of the session
    double                   WallSeconds = 0.0;

    double GameSecondsPerWallSecond() const;
    // {"game":"levels","seed":…,"levels":[…],"frames":…,"wall_seconds":…,"game_seconds_per_wall_second":…}
    std::string ToJson() const;
    std::string ToText() const;
};

} // namespace app::autoplay
