// The executable: reads the command line, picks the game and the platform, runs the frame loop.
#include "content/AssetsDir.hpp"
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>

#include "app/AutoplayDriver.hpp"
#include "app/LevelAutoplayDriver.hpp"
#include "app/LogFileCheck.hpp"
#include "app/Options.hpp"
#include "app/OutOfMemory.hpp"
#include "app/StressScene.hpp"
#include "content/GameCatalog.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/StartupHooks.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/FrameLoop.hpp"
#include "engine/platform/HeadlessPlatform.hpp"
#include "engine/platform/SdlPlatform.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/StoreUnavailable.hpp"

namespace {

constexpr const char* AppFolder = "arena-games";
constexpr double      IdleDemoSeconds = 30.0;

// Exit codes besides 0 (a clean end) and 1 (a failure, logged); the README's table lists them.
constexpr int BadStartCode   = 2; // a bad option, or a data folder that cannot take saves
constexpr int SaveFailedCode = 3; // a save failed during the session (the game kept playing)

// Returns the exit code; what it does not catch itself goes to the handlers in main. The order of
// the steps matters: log file, seed and asset root come before the stress branch, the player's
// store only after it.
int RunGame(const app::Options& options) {
    // Settled before the log file is looked at, because whether that file is acceptable depends on
    // the data folder.
    const std::filesystem::path dataDir =
        options.DataDir.empty() ? engine::KeyValueStore::DefaultDataDirectory(AppFolder) : std::filesystem::path(options.DataDir);
    if (!options.LogFile.empty()) {
        // An empty answer means the file is accepted; otherwise the text is the reason, shown on
        // stderr.
        if (const std::string refused = app::RefusedLogFile(options.LogFile, dataDir); !refused.empty()) {
            std::fprintf(stderr, "arena: %s\n", refused.c_str());
            return BadStartCode;
        }
        try {
            // Caught here so that an unusable log file ends with code 2; in main it would come out
            // as 1.
            engine::Log::SetFile(options.LogFile);
        } catch (const std::runtime_error& e) {
            std::fprintf(stderr, "arena: %s\n", e.what());
            return BadStartCode;
        }
    }

    // Without a seed option the clock's tick count is used, so runs differ. The same number seeds
    // the autoplay driver below.
    const std::uint64_t seed = options.Seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Random::InitState(seed);

    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    // The stress scene keeps a store of its own: it leaves the player's progress alone.
    if (options.Stress > 0) return app::stress::RunFromCommandLine(options.Stress, options.ChurnMinutes, options.StressFrames);

    engine::KeyValueStore::OpenDefault(dataDir);

    std::unique_ptr<engine::Platform> platform;
    // Does not own the window: platform does. It stays null in a headless run, which the checks
    // after the loop rely on.
    engine::SdlPlatform*              window = nullptr;
    if (options.Headless && !options.Screenshot.empty()) {
        std::fprintf(stderr, "arena: --screenshot needs a window; leave out --headless (use xvfb-run where there is no display)\n");
        return 2;
    }
    if (options.Headless) {
        platform = std::make_unique<engine::HeadlessPlatform>();
    } else {
        engine::SdlPlatformOptions windowOptions;
        windowOptions.Width          = options.WindowWidth;
        windowOptions.Height         = options.WindowHeight;
        windowOptions.Title          = options.Game == "levels" ? "Levels" : "Arena";
        windowOptions.Stats          = options.Stats;
        windowOptions.ScreenshotPath = options.Screenshot;
        windowOptions.ScreenshotAt   = options.ScreenshotAt;
        // A screenshot is taken at a moment of game time: fixed steps make it the same picture every run.
        windowOptions.FixedStep = !options.Screenshot.empty();
        try {
            auto sdl = std::make_unique<engine::SdlPlatform>(windowOptions);
            // Taken before the move, which leaves sdl empty.
            window   = sdl.get();
            platform = std::move(sdl);
        } catch (const engine::NoDisplayError& e) {
            std::fprintf(stderr, "arena: %s; run with --headless\n", e.what());
            return 2;
        }
    }

    // Declared after platform, so the world is destroyed while the platform still exists.
    engine::World world;
    engine::StartupHooks::RunAll();
    // At most one of the two is ever set. With both empty the loop runs without hooks and no
    // summary is written.
    std::unique_ptr<app::autoplay::AutoplayDriver>      driver;
    std::unique_ptr<app::autoplay::LevelAutoplayDriver> levelDriver;
    if (options.Autoplay && options.Game == "arena")
        driver = std::make_unique<app::autoplay::AutoplayDriver>(app::autoplay::AutoplayDriver::Settings{seed, options.Runs});
    else if (options.Autoplay && options.Game == "levels") {
        app::autoplay::LevelAutoplayDriver::Settings settings;
        settings.Seed = seed;
        settings.Runs = options.Runs;
        levelDriver   = std::make_unique<app::autoplay::LevelAutoplayDriver>(settings);
    } else if (options.Autoplay)
        engine::Log::Warning("The autoplay driver plays the arena and level games only; \"" + options.Game + "\" runs without it");
    // Nobody plays a headless game without its driver, so the demo ends on its own instead of idling for ever.
    const bool idleDemo = options.Autoplay && !driver && !levelDriver && options.Headless && options.MaxSeconds <= 0;
    if (const content::GameEntry* game = content::GameCatalog::Find(options.Game)) {
        // The check is optional for a game, so it is tested for before the call; it runs ahead of
        // Boot.
        if (game->CheckAssets) game->CheckAssets();
        game->Boot();
    } else
        engine::Log::Warning("The game \"" + options.Game + "\" is not part of this build; running an empty world");

    engine::RunLimits limits;
    // An idle demo has no limit of its own (MaxSeconds is 0 or less), so it gets 30 seconds.
    limits.MaxSeconds = idleDemo ? IdleDemoSeconds : options.MaxSeconds;
    if (driver) {
        // The hooks hold the drivers by reference, which is sound because both live until RunGame
        // returns, well after the loop.
        limits.AfterEvents = [&] { driver->Feed(); };
        limits.StopWhen    = [&] { return driver->Finished(); };
    } else if (levelDriver) {
        limits.AfterEvents = [&] { levelDriver->Feed(); };
        limits.StopWhen    = [&] { return levelDriver->Finished(); };
    }
    // Started after the boot, so loading does not count in the summary's wall time.
    const auto wallStart = std::chrono::steady_clock::now();
    engine::FrameLoop::Run(world, *platform, limits);
    if (driver) {
        const auto summary = driver->Summary(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
        std::fputs(summary.ToText().c_str(), stdout);
        if (!options.SummaryJson.empty()) app::autoplay::WriteSummaryFile(summary, options.SummaryJson);
    } else if (levelDriver) {
        const auto summary =
            levelDriver->Summary(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
        std::fputs(summary.ToText().c_str(), stdout);
        if (!options.SummaryJson.empty()) app::autoplay::WriteSummaryText(summary.ToJson(), options.SummaryJson);
    }
    engine::Log::Info("Stopped after " + std::to_string(engine::Time::frameCount()) + " frames");
    if (window && options.Stats) std::printf("arena: %s\n", window->StatsReport().c_str());
    // The loop can end before ScreenshotAt is reached, through a time limit, a finished driver or
    // a closed window; a script waiting for the picture learns of it from code 1.
    if (window && !options.Screenshot.empty() && !window->screenshotWritten()) {
        std::fprintf(stderr, "arena: the run ended before %g s of game time; no screenshot was written\n", options.ScreenshotAt);
        return 1;
    }
    // Of the checks from here on the first that applies decides the code: a session that ran out
    // of memory and also failed a save returns 1, not 3.
    if (app::RanOutOfMemory()) {
        engine::Log::Error("Stopped because the machine ran out of memory");
        return 1;
    }
    if (engine::KeyValueStore::WriteFailed()) {
        engine::Log::Error("A save failed during this session (see above); the progress since the last good save may be lost");
        return SaveFailedCode;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseOptions(argc, argv);
    // A negative code means that the game should start. Code 0 sends the message to stdout, a
    // higher one to stderr.
    if (parsed.ExitCode >= 0) {
        (parsed.ExitCode == 0 ? std::cout : std::cerr) << parsed.Message;
        return parsed.ExitCode;
    }
    app::GuardAgainstRunningOutOfMemory();
    // A file grown past the size limit fails its write, which the store reports, instead of killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        const int code = RunGame(parsed.Value);
        // RunGame's locals are gone by now, so the store is closed only after the world and the
        // platform.
        engine::KeyValueStore::CloseDefault();
        return code;
    } catch (const engine::StoreUnavailable& e) {
        // Has a handler of its own to end with code 2, as for other bad starts, and not with the
        // general 1.
        engine::Log::Error(std::string("arena: ") + e.what());
        return BadStartCode;
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so this handler has to stand before the
        // general one.
        engine::Log::Error("Fatal: out of memory");
        return 1;
    } catch (const std::exception& e) {
        // What the stress scene throws ends up here, such as a lobby never reached or a run that
        // stayed paused, and gives code 1.
        engine::Log::Error(std::string("Fatal: ") + e.what());
        return 1;
    }
}
