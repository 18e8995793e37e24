/*
 * Turns the command line into an Options value, or into an exit code and a message to print. CLI11
 * handles the syntax, help and dependencies between options, while numbers arrive as text and are
 * checked afterwards by ReadWhole and ReadSeconds. The steps run in order: parse, refuse empty
 * paths, mark which numbers were given, convert them, then split the window size. The first
 * problem ends the run through fail, and an ExitCode still at -1 tells the caller to go on.
 */
#include "app/Options.hpp"

#include "content/GameCatalog.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <regex>
#include <system_error>

namespace app {

namespace {

// Values are read as text and checked here, so that every bad one gets a short message of ours.
struct NumberText {
    // Must match the name the option is registered under: ParseOptions looks the option up by it,
    // and messages quote it.
    const char* Name;
    std::string Text;
    // Tells an option left out, which keeps its default, from one given as "", which is refused as
    // not a number.
    bool        Given = false;
};

// An empty string when the text is good.
template <class T>
std::string ReadWhole(const NumberText& option, T min, T max, T& out, const char* meaning) {
    const std::string& text = option.Text;
    T                  value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool negative     = !text.empty() && text.front() == '-';
    // Covers both a number too large for T and one that fits T but not the range. For --stress,
    // "5000" is told it must lie between 1 and 2000, and "-5" that it cannot be negative.
    if (error == std::errc::result_out_of_range || (error == std::errc() && end == text.data() + text.size() &&
                                                    (value < min || value > max))) {
        if (negative && min >= 0) return std::string(option.Name) + " cannot be negative (" + meaning + "), not " + text;
        return std::string(option.Name) + " must lie between " + std::to_string(min) + " and " + std::to_string(max) +
               " (" + meaning + "), not " + text;
    }
    // Text left over after the digits, as in "12abc", is refused instead of being read as 12.
    if (error != std::errc() || end != text.data() + text.size()) {
        // For an unsigned T, from_chars does not accept a minus sign, so "-5" as a seed arrives
        // here as invalid. The digit test gives it the negative message, while "-x" is still
        // called not a number. The size test guards text[1].
        if (negative && min >= 0 && text.size() > 1 && std::isdigit(static_cast<unsigned char>(text[1])))
            return std::string(option.Name) + " cannot be negative (" + meaning + "), not " + text;
        return std::string(option.Name) + ": \"" + text + "\" is not a number";
    }
    // Written only on success, so a refused value leaves the default in place.
    out = value;
    return {};
}

// Follows the same contract as ReadWhole: an empty string means success, and out is untouched
// otherwise. Fractions and exponents are accepted, so "1.5" and "2e3" both work.
std::string ReadSeconds(const NumberText& option, double& out, const char* meaning) {
    const std::string& text = option.Text;
    double             value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::invalid_argument || end != text.data() + text.size())
        return std::string(option.Name) + ": \"" + text + "\" is not a number";
    // from_chars also reads "inf" and "nan" as valid doubles, so finiteness needs its own test. A
    // value like "1e999" ends up here too, as out of range.
    if (error == std::errc::result_out_of_range || !std::isfinite(value) || value < 0.0)
        return std::string(option.Name) + " must be a finite number of seconds, 0 or more (" + meaning + "), not " + text;
    out = value;
    return {};
}

} // namespace

ParseResult ParseOptions(int argc, const char* const* argv) {
    ParseResult result;
    Options&    o = result.Value;
    CLI::App    cli{"Two touch-played action games: the arena game and the level game."};
    cli.set_version_flag("--version", "0.1");

    std::string window;
    NumberText  seed{"--seed"}, maxSeconds{"--max-seconds"}, runs{"--runs"}, screenshotAt{"--screenshot-at"},
        stress{"--stress"}, churn{"--churn-minutes"}, stressFrames{"--stress-frames"};
    // Beside the two games, the catalogue's other entries (the level game's showcases) may be started.
    cli.add_option("--game", o.Game, "Which game to start")
        ->check(CLI::IsMember({"arena", "levels"}) | CLI::Validator(
                    [](std::string& name) { return content::GameCatalog::Find(name) ? std::string() : "not a game: " + name; }, "GAME"));
    cli.add_flag("--headless", o.Headless, "Run without a window, as fast as possible");
    cli.add_flag("--autoplay", o.Autoplay, "Let the autoplay driver play");
    // Bound to text, not to a number, so the library accepts whatever is typed and the range check
    // below words the error.
    cli.add_option("--seed", seed.Text, "Seed of the random generator (0 to 2^64-1)");
    auto* dataDir = cli.add_option("--data-dir", o.DataDir, "Folder of the save file (default: the user's data folder)");
    cli.add_option("--max-seconds", maxSeconds.Text, "Stop after this many simulated seconds (0: no limit)");
    cli.add_option("--runs", runs.Text, "Autoplay stops after this many finished runs or levels (0: no limit)");
    auto* shot = cli.add_option("--screenshot", o.Screenshot, "Write a PNG of the frame to this file, then exit");
    // Giving this without --screenshot is a parse error, reported before its value is looked at.
    cli.add_option("--screenshot-at", screenshotAt.Text, "Game seconds before the screenshot")->needs(shot);
    auto* summary = cli.add_option("--summary-json", o.SummaryJson, "Write the autoplay summary as JSON to this file");
    auto* logFile = cli.add_option("--log-file", o.LogFile, "Also write the log to this file (appended)");
    auto* windowOption = cli.add_option("--window", window, "Window size, WIDTHxHEIGHT (default 540x960)");
    auto* stressOption = cli.add_option("--stress", stress.Text, "Run the stress scene with this many enemies and print its figures");
    cli.add_option("--churn-minutes", churn.Text,
                   "After the stress figures, keep the horde at its size this many game minutes, replacing the dead")
        ->needs(stressOption);
    cli.add_option("--stress-frames", stressFrames.Text, "Frames the stress scene measures after its warm-up (default 600)")
        ->needs(stressOption);
    cli.add_flag("--stats", o.Stats, "Show frame time and draw calls; print mean and p99 at exit");

    // Returns a copy of result, so callers can write "return fail(...)". Fields already filled in
    // Value remain, but an ExitCode of 2 tells the caller to stop.
    auto fail = [&](const std::string& message) {
        result.ExitCode = 2;
        result.Message  = "arena: " + message + "\nRun with --help for the options.\n";
        return result;
    };

    try {
        // Help and version requests arrive as exceptions too. Both derive from ParseError, so
        // their handlers must come before the general one, or asking for help would exit with code
        // 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.ExitCode = 0;
        result.Message  = cli.help();
        return result;
    } catch (const CLI::CallForVersion&) {
        result.ExitCode = 0;
        // Repeats the text given to set_version_flag above; change the two together.
        result.Message  = "0.1\n";
        return result;
    } catch (const CLI::ParseError& e) {
        return fail(e.what());
    }

    // A path given as "" would quietly mean the current folder, or nothing at all.
    for (const CLI::Option* path : {dataDir, shot, summary, logFile, windowOption})
        if (path->count() > 0 && path->as<std::string>().empty()) return fail(path->get_name() + " needs a value, not \"\"");

    // get_option throws for an unregistered name, so a number added to this list needs its
    // add_option call as well.
    for (NumberText* number : {&seed, &maxSeconds, &runs, &screenshotAt, &stress, &churn, &stressFrames})
        number->Given = cli.get_option(number->Name)->count() > 0;
    std::string error;
    if (seed.Given) {
        // Read into a local because o.Seed is optional: it stays empty when no seed is given,
        // which differs from a seed of 0.
        std::uint64_t value = 0;
        error = ReadWhole<std::uint64_t>(seed, 0, std::numeric_limits<std::uint64_t>::max(), value, "a 64-bit seed");
        if (error.empty()) o.Seed = value;
    }
    // From here on each step runs only while error is empty, so the message names the first bad
    // option in this order.
    if (error.empty() && maxSeconds.Given) error = ReadSeconds(maxSeconds, o.MaxSeconds, "0: no limit");
    if (error.empty() && screenshotAt.Given) error = ReadSeconds(screenshotAt, o.ScreenshotAt, "of game time");
    if (error.empty() && runs.Given)
        error = ReadWhole(runs, 0, std::numeric_limits<int>::max(), o.Runs, "0: no limit");
    // Each enemy costs about 100 KB; past this the machine runs out of memory before it measures anything.
    if (error.empty() && stress.Given) error = ReadWhole(stress, 1, MaxStressEnemies, o.Stress, "enemies");
    if (error.empty() && churn.Given) error = ReadWhole(churn, 1, 600, o.ChurnMinutes, "game minutes");
    if (error.empty() && stressFrames.Given) error = ReadWhole(stressFrames, 1, 360000, o.StressFrames, "frames");
    if (!error.empty()) return fail(error);

    // Empty can only mean not given here, since an explicit "" was refused above.
    if (!window.empty()) {
        // At most five digits a side keeps std::stoi from overflowing. "5x960" fails this pattern,
        // while "50x960" passes it and is refused by the range below.
        static const std::regex format(R"(^([0-9]{2,5})x([0-9]{2,5})$)");
        std::smatch m;
        if (!std::regex_match(window, m, format)) return fail("--window must look like 540x960, not \"" + window + "\"");
        o.WindowWidth  = std::stoi(m[1]);
        o.WindowHeight = std::stoi(m[2]);
        if (o.WindowWidth < 64 || o.WindowHeight < 64 || o.WindowWidth > 16384 || o.WindowHeight > 16384)
            return fail("--window sides must lie between 64 and 16384 pixels");
    }
    return result;
}

} // namespace app
