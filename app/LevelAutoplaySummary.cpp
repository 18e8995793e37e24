/*
 * Turns the figures of an autoplay session into a report, either as one JSON object for programs
 * or as lines of text for people. Both forms walk Levels in order and share
 * GameSecondsPerWallSecond, and neither changes the summary.
 */
#include "app/LevelAutoplaySummary.hpp"

#include <cmath>
#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

namespace app::autoplay {

namespace {
// Rounds to milliseconds: 12.34567 becomes 12346 / 1000 = 12.346.
double RoundedSeconds(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }
} // namespace

// A session with no measured wall time reports 0 instead of dividing by zero.
double LevelAutoplaySummary::GameSecondsPerWallSecond() const { return WallSeconds > 0.0 ? GameSeconds / WallSeconds : 0.0; }

std::string LevelAutoplaySummary::ToJson() const {
    // The ordered variant keeps keys in the order they are inserted; plain json would sort them by
    // name.
    nlohmann::ordered_json j;
    j["game"]   = "levels";
    j["seed"]   = Seed;
    j["levels"] = nlohmann::ordered_json::array();
    for (const LevelRecord& level : Levels) {
        nlohmann::ordered_json l;
        l["world"]        = level.World;
        l["level"]        = level.Level;
        l["result"]       = level.Result;
        l["game_seconds"] = RoundedSeconds(level.GameSeconds);
        l["kills"]        = level.Kills;
        l["head_shots"]   = level.HeadShots;
        l["reward"]       = level.Reward;
        l["money_after"]  = level.MoneyAfter;
        l["weapon"]       = level.Weapon;
        j["levels"].push_back(std::move(l));
    }
    j["frames"]                       = Frames;
    j["wall_seconds"]                 = RoundedSeconds(WallSeconds);
    // One decimal is kept: a rate of 37.46 becomes 37.5.
    j["game_seconds_per_wall_second"] = std::round(GameSecondsPerWallSecond() * 10.0) / 10.0;
    return j.dump();
}

std::string LevelAutoplaySummary::ToText() const {
    int won = 0;
    // Only the exact text "Win" counts as won. The rest count as lost, since the lost figure is
    // the number of levels minus this one.
    for (const LevelRecord& level : Levels) won += level.Result == "Win" ? 1 : 0;
    std::ostringstream out;
    char               line[256];
    std::snprintf(line, sizeof line,
                  "autoplay: seed %llu, %zu level(s) (%d won, %zu lost), %llu frames, %.1f game s in %.2f wall s (%.0fx real time)\n",
                  static_cast<unsigned long long>(Seed), Levels.size(), won, Levels.size() - static_cast<std::size_t>(won),
                  static_cast<unsigned long long>(Frames), GameSeconds, WallSeconds, GameSecondsPerWallSecond());
    out << line;
    for (const LevelRecord& l : Levels) {
        std::snprintf(line, sizeof line, "  world %s level %d: %s in %.1f s, %d kill(s), %d head shot(s), reward %d, money %d, weapon %s\n",
                      l.World.c_str(), l.Level, l.Result.c_str(), l.GameSeconds, l.Kills, l.HeadShots, l.Reward, l.MoneyAfter,
                      l.Weapon.c_str());
        out << line;
    }
    return out.str();
}

} // namespace app::autoplay
