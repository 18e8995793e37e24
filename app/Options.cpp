#include "app/Options.hpp"

#include <CLI/CLI.hpp>
#include <regex>
#include <sstream>

namespace app {

ParseResult ParseOptions(int argc, const char* const* argv) {
    ParseResult result;
    Options&    o = result.Value;
    CLI::App    cli{"Two touch-played action games: the arena game and the level game."};
    cli.set_version_flag("--version", "0.1");

    std::string window;
    std::uint64_t seed = 0;
    cli.add_option("--game", o.Game, "Which game to start")->check(CLI::IsMember({"arena", "levels", "levels-armoury", "levels-traps"}));
    cli.add_flag("--headless", o.Headless, "Run without a window, as fast as possible");
    cli.add_flag("--autoplay", o.Autoplay, "Let the autoplay driver play");
    auto* seedOption = cli.add_option("--seed", seed, "Seed of the random generator")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", o.DataDir, "Folder of the save file (default: the user's data folder)");
    cli.add_option("--max-seconds", o.MaxSeconds, "Stop after this many simulated seconds")->check(CLI::NonNegativeNumber);
    cli.add_option("--runs", o.Runs, "Autoplay stops after this many finished runs or levels")->check(CLI::NonNegativeNumber);
    auto* shot = cli.add_option("--screenshot", o.Screenshot, "Write a PNG of the frame to this file, then exit");
    cli.add_option("--screenshot-at", o.ScreenshotAt, "Game seconds before the screenshot")->check(CLI::NonNegativeNumber)->needs(shot);
    cli.add_option("--summary-json", o.SummaryJson, "Write the autoplay summary as JSON to this file");
    cli.add_option("--log-file", o.LogFile, "Also write the log to this file");
    cli.add_option("--window", window, "Window size, WIDTHxHEIGHT (default 540x960)");
    auto* stress = cli.add_option("--stress", o.Stress, "Run the stress scene with this many enemies and print its figures")
                       ->check(CLI::PositiveNumber);
    cli.add_option("--churn-minutes", o.ChurnMinutes,
                   "After the stress figures, keep the horde at its size this many game minutes, replacing the dead")
        ->check(CLI::Range(1, 600))
        ->needs(stress);
    cli.add_flag("--stats", o.Stats, "Show frame time and draw calls; print mean and p99 at exit");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.ExitCode = 0;
        result.Message  = cli.help();
        return result;
    } catch (const CLI::CallForVersion&) {
        result.ExitCode = 0;
        result.Message  = "0.1\n";
        return result;
    } catch (const CLI::ParseError& e) {
        result.ExitCode = 2;
        result.Message  = std::string("arena: ") + e.what() + "\nRun with --help for the options.\n";
        return result;
    }

    if (seedOption->count() > 0) o.Seed = seed;
    if (!window.empty()) {
        static const std::regex format(R"(^([0-9]{2,5})x([0-9]{2,5})$)");
        std::smatch m;
        if (!std::regex_match(window, m, format)) {
            result.ExitCode = 2;
            result.Message  = "arena: --window must look like 540x960, not \"" + window + "\"\n";
            return result;
        }
        o.WindowWidth  = std::stoi(m[1]);
        o.WindowHeight = std::stoi(m[2]);
        if (o.WindowWidth < 64 || o.WindowHeight < 64 || o.WindowWidth > 16384 || o.WindowHeight > 16384) {
            result.ExitCode = 2;
            result.Message  = "arena: --window sides must lie between 64 and 16384 pixels\n";
            return result;
        }
    }
    return result;
}

} // namespace app
