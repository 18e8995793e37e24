// The executable: reads the command line, picks the game and the platform, runs the frame loop.
#include "content/AssetsDir.hpp"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>

#include "app/AutoplayDriver.hpp"
#include "app/Options.hpp"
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

namespace {

constexpr const char* AppFolder = "arena-games";

int RunGame(const app::Options& options) {
    if (!options.LogFile.empty()) engine::Log::SetFile(options.LogFile);

    const std::uint64_t seed = options.Seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Random::InitState(seed);

    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    // The stress scene keeps a store of its own: it leaves the player's progress alone.
    if (options.Stress > 0) return app::stress::RunFromCommandLine(options.Stress, options.ChurnMinutes);

    const std::filesystem::path dataDir =
        options.DataDir.empty() ? engine::KeyValueStore::DefaultDataDirectory(AppFolder) : std::filesystem::path(options.DataDir);
    engine::KeyValueStore::OpenDefault(dataDir);

    std::unique_ptr<engine::Platform> platform;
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
            window   = sdl.get();
            platform = std::move(sdl);
        } catch (const engine::NoDisplayError& e) {
            std::fprintf(stderr, "arena: %s; run with --headless\n", e.what());
            return 2;
        }
    }

    engine::World world;
    engine::StartupHooks::RunAll();
    std::unique_ptr<app::autoplay::AutoplayDriver> driver;
    if (options.Autoplay && options.Game == "arena")
        driver = std::make_unique<app::autoplay::AutoplayDriver>(app::autoplay::AutoplayDriver::Settings{seed, options.Runs});
    else if (options.Autoplay)
        engine::Log::Warning("The autoplay driver plays the arena game only; \"" + options.Game + "\" runs without it");
    if (const content::GameEntry* game = content::GameCatalog::Find(options.Game))
        game->Boot();
    else
        engine::Log::Warning("The game \"" + options.Game + "\" is not part of this build; running an empty world");

    engine::RunLimits limits;
    limits.MaxSeconds = options.MaxSeconds;
    if (driver) {
        limits.AfterEvents = [&] { driver->Feed(); };
        limits.StopWhen    = [&] { return driver->Finished(); };
    }
    const auto wallStart = std::chrono::steady_clock::now();
    engine::FrameLoop::Run(world, *platform, limits);
    if (driver) {
        const auto summary = driver->Summary(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
        std::fputs(summary.ToText().c_str(), stdout);
        if (!options.SummaryJson.empty()) app::autoplay::WriteSummaryFile(summary, options.SummaryJson);
    }
    engine::Log::Info("Stopped after " + std::to_string(engine::Time::frameCount()) + " frames");
    if (window && options.Stats) std::printf("arena: %s\n", window->StatsReport().c_str());
    if (window && !options.Screenshot.empty() && !window->screenshotWritten()) {
        std::fprintf(stderr, "arena: the run ended before %g s of game time; no screenshot was written\n", options.ScreenshotAt);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseOptions(argc, argv);
    if (parsed.ExitCode >= 0) {
        (parsed.ExitCode == 0 ? std::cout : std::cerr) << parsed.Message;
        return parsed.ExitCode;
    }
    try {
        const int code = RunGame(parsed.Value);
        engine::KeyValueStore::CloseDefault();
        return code;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Fatal: ") + e.what());
        return 1;
    }
}
