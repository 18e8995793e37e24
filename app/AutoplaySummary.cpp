/*
 * Turns the figures of an autoplay session into one line of JSON for programs and a few lines of
 * text for people, and writes the JSON to a file. Both forms are built from the same stored
 * records and share one speed ratio. The file path runs from the summary through ToJson to
 * WriteSummaryText, which also takes ready-made JSON from elsewhere.
 */
#include "app/AutoplaySummary.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace app::autoplay {

namespace {

// Seconds as JSON numbers with millisecond precision: enough to read, and stable across runs.
double Rounded(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

// The ordered JSON type keeps keys in the order they are assigned, so moving a line here moves the
// key in the output.
nlohmann::ordered_json RunJson(const RunRecord& run) {
    nlohmann::ordered_json j;
    j["weapon"]          = run.Weapon;
    j["kills"]           = run.Kills;
    j["game_seconds"]    = Rounded(run.GameSeconds);
    j["level_up_kills"]  = run.LevelUpKills;
    j["abilities"]       = run.Abilities;
    j["reward"]          = run.Reward;
    j["money_after"]     = run.MoneyAfter;
    j["upgrades_bought"] = run.UpgradesBought;
    j["unlocked_after"]  = run.UnlockedAfter;
    return j;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "-" : out;
}

} // namespace

// Without any measured wall time the ratio is 0 instead of a division by zero; 120 game seconds in
// 2 wall seconds give 60.
double AutoplaySummary::GameSecondsPerWallSecond() const { return WallSeconds > 0.0 ? GameSeconds / WallSeconds : 0.0; }

std::string AutoplaySummary::ToJson() const {
    nlohmann::ordered_json j;
    j["game"] = "arena";
    j["seed"] = Seed;
    j["runs"] = nlohmann::ordered_json::array();
    for (const RunRecord& run : Runs) j["runs"].push_back(RunJson(run));
    j["frames"]                       = Frames;
    j["wall_seconds"]                 = Rounded(WallSeconds);
    j["game_seconds_per_wall_second"] = std::round(GameSecondsPerWallSecond() * 10.0) / 10.0;
    // Called without an indent, dump puts the whole document on a single line.
    return j.dump();
}

std::string AutoplaySummary::ToText() const {
    std::ostringstream out;
    char               line[256];
    std::snprintf(line, sizeof line, "autoplay: seed %llu, %zu run(s), %llu frames, %.1f game s in %.2f wall s (%.0fx real time)\n",
                  static_cast<unsigned long long>(Seed), Runs.size(), static_cast<unsigned long long>(Frames), GameSeconds,
                  WallSeconds, GameSecondsPerWallSecond());
    out << line;
    for (std::size_t i = 0; i < Runs.size(); ++i) {
        const RunRecord& r = Runs[i];
        std::snprintf(line, sizeof line, "  run %zu: %s, %d kills in %.1f s, %zu level-up(s), reward %d, money %d, %d upgrade(s) bought\n",
                      i + 1, r.Weapon.c_str(), r.Kills, r.GameSeconds, r.LevelUpKills.size(), r.Reward, r.MoneyAfter,
                      r.UpgradesBought);
        // The name lists go straight to the stream because their length has no bound, while the
        // buffer holds 255 characters; an empty list prints as "-".
        out << line << "    abilities: " << Joined(r.Abilities) << "; unlocked: " << Joined(r.UnlockedAfter) << "\n";
    }
    return out.str();
}

void WriteSummaryFile(const AutoplaySummary& summary, const std::string& path) { WriteSummaryText(summary.ToJson(), path); }

void WriteSummaryText(const std::string& json, const std::string& path) {
    std::ofstream file(path, std::ios::trunc);
    // A failed open skips the write and leaves the stream in its failed state, which the next
    // check turns into the exception.
    if (file) file << json << "\n";
    if (!file) throw std::runtime_error("Cannot write the autoplay summary to \"" + path + "\"");
}

} // namespace app::autoplay
