// Runs the executable in its windowed mode as a user would: screenshots, stats, and no display at all.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DrawnFixture.hpp"
#include "engine/platform/ImageFile.hpp"

extern char** environ;

namespace {

struct Outcome {
    int         ExitCode = -1;
    std::string Output; // stdout and stderr together
};

// `withoutDisplay` strips every variable that could lead SDL to a display.
Outcome RunArena(const std::vector<std::string>& args, const std::filesystem::path& outputFile, bool withoutDisplay = false) {
    std::vector<std::string> all = {ARENA_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        const bool display = std::strncmp(*e, "DISPLAY=", 8) == 0 || std::strncmp(*e, "WAYLAND_DISPLAY=", 16) == 0 ||
                             std::strncmp(*e, "SDL_VIDEODRIVER=", 16) == 0;
        if (!(withoutDisplay && display)) env.push_back(*e);
    }
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t   pid = 0;
    Outcome outcome;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return outcome;
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) outcome.ExitCode = WEXITSTATUS(status);
    if (FILE* f = std::fopen(outputFile.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) outcome.Output.append(buffer, n);
        std::fclose(f);
    }
    return outcome;
}

struct WindowedRun : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("arena-window-test-" + std::to_string(::getpid()));
    WindowedRun() { std::filesystem::create_directories(dir); }
    ~WindowedRun() override { std::filesystem::remove_all(dir); }
    std::string data() const { return (dir / "data").string(); }
};

} // namespace

TEST_F(WindowedRun, WithoutADisplayItSaysSoAndExitsTwo) {
    const Outcome run = RunArena({"--max-seconds", "1", "--data-dir", data()}, dir / "out.txt", true);
    EXPECT_EQ(run.ExitCode, 2) << run.Output;
    EXPECT_NE(run.Output.find("no display"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("--headless"), std::string::npos) << run.Output;
}

TEST_F(WindowedRun, ScreenshotIsWrittenAtTheGivenGameTimeAndTheRunEnds) {
    if (!platformtest::HasDisplay()) GTEST_SKIP() << "no display";
    const auto    shot = dir / "shots" / "frame.png";
    const Outcome run  = RunArena({"--window", "300x400", "--screenshot", shot.string(), "--screenshot-at", "0.5", "--seed", "3",
                                   "--data-dir", data()},
                                  dir / "out.txt");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    const engine::ImagePixels image = engine::ImageFile::Load(shot);
    EXPECT_EQ(image.Width, 300);
    EXPECT_EQ(image.Height, 400);
}

TEST_F(WindowedRun, StatsPrintMeanAndP99FrameTimeAtExit) {
    if (!platformtest::HasDisplay()) GTEST_SKIP() << "no display";
    const Outcome run = RunArena({"--max-seconds", "0.3", "--stats", "--data-dir", data()}, dir / "out.txt");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("mean frame time"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("p99"), std::string::npos) << run.Output;
}

TEST_F(WindowedRun, AScreenshotWithoutAWindowIsRefused) {
    const Outcome run = RunArena({"--headless", "--screenshot", (dir / "x.png").string(), "--data-dir", data()}, dir / "out.txt");
    EXPECT_EQ(run.ExitCode, 2) << run.Output;
    EXPECT_NE(run.Output.find("--screenshot needs a window"), std::string::npos) << run.Output;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}
