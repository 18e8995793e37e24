// The executable: reads the command line, picks the game and the platform, runs the frame loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "app/Options.hpp"
#include "content/GameCatalog.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/FrameLoop.hpp"
#include "engine/platform/HeadlessPlatform.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace {

constexpr const char* AppFolder = "arena-games";

int RunGame(const app::Options& options) {
    if (!options.LogFile.empty()) engine::Log::SetFile(options.LogFile);

    const std::uint64_t seed = options.Seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Random::InitState(seed);

    const std::filesystem::path dataDir =
        options.DataDir.empty() ? engine::KeyValueStore::DefaultDataDirectory(AppFolder) : std::filesystem::path(options.DataDir);
    engine::KeyValueStore::OpenDefault(dataDir);
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);

    if (!options.Headless) {
        std::fprintf(stderr, "arena: this build has no windowed platform yet; run with --headless\n");
        return 2;
    }

    engine::World            world;
    engine::HeadlessPlatform platform;
    if (const content::GameEntry* game = content::GameCatalog::Find(options.Game))
        game->Boot();
    else
        engine::Log::Warning("The game \"" + options.Game + "\" is not part of this build; running an empty world");

    engine::RunLimits limits;
    limits.MaxSeconds = options.MaxSeconds;
    engine::FrameLoop::Run(world, platform, limits);
    engine::Log::Info("Stopped after " + std::to_string(engine::Time::frameCount()) + " frames");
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
