#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The stress scene's largest horde: about 100 KB per enemy.
constexpr int MaxStressEnemies = 2000;

// Everything the command line can say. Parsing never exits the process itself.
struct Options {
    std::string                  Game = "arena";
    bool                         Headless = false;
    bool                         Autoplay = false;
    std::optional<std::uint64_t> Seed;
    std::string                  DataDir;
    double                       MaxSeconds = 0.0; // 0: no limit
    int                          Runs = 0;         // 0: no limit
    std::string                  Screenshot;
    double                       ScreenshotAt = 0.0;
    std::string                  SummaryJson;
    std::string                  LogFile;
    int                          WindowWidth = 540;
    int                          WindowHeight = 960;
    int                          Stress = 0;
    int                          ChurnMinutes = 0;
    int                          StressFrames = 600; // measured after the warm-up
    bool                         Stats = false;
};

struct ParseResult {
    Options     Value;
    int         ExitCode = -1; // >= 0: stop now with this code (help printed, or a bad option)
    std::string Message;       // what to print before stopping
};

ParseResult ParseOptions(int argc, const char* const* argv);

} // namespace app
