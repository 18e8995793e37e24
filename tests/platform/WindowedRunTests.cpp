// Runs the executable in its windowed mode as a user would: screenshots, stats, and no display at all.
#include <gtest/gtest.h>

#include "support/RunArena.hpp"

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

namespace {

using testsupport::Outcome;
using testsupport::RunArena;

// GoogleTest builds a new fixture for each test, so every test starts with a fresh folder and
// deletes it afterwards. The process id in the name keeps test programs running at the same time
// apart.
struct WindowedRun : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("arena-window-test-" + std::to_string(::getpid()));
    WindowedRun() { std::filesystem::create_directories(dir); }
    ~WindowedRun() override { std::filesystem::remove_all(dir); }
    // Lies inside the test's folder, so whatever the run saves is deleted with it.
    std::string data() const { return (dir / "data").string(); }
};

} // namespace

TEST_F(WindowedRun, WithoutADisplayItSaysSoAndExitsTwo) {
    const Outcome run = RunArena({"--max-seconds", "1", "--data-dir", data()}, dir / "out.txt", true);
    EXPECT_EQ(run.ExitCode, 2) << run.Output;
    // The message has to give both the cause and the option that works without a display.
    EXPECT_NE(run.Output.find("no display"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("--headless"), std::string::npos) << run.Output;
}

TEST_F(WindowedRun, ScreenshotIsWrittenAtTheGivenGameTimeAndTheRunEnds) {
    if (!platformtest::HasDisplay()) GTEST_SKIP() << "no display";
    const auto    shot = dir / "shots" / "frame.png";
    // No time limit is passed, so it is the screenshot itself that must end the run. The shots
    // folder doesn't exist yet either, and the program has to make it.
    const Outcome run  = RunArena({"--window", "300x400", "--screenshot", shot.string(), "--screenshot-at", "0.5", "--seed", "3",
                                   "--data-dir", data()},
                                  dir / "out.txt");
    // Stops here on a failed run, so that its output is shown instead of an error about a missing
    // image.
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    const engine::ImagePixels image = engine::ImageFile::Load(shot);
    EXPECT_EQ(image.Width, 300);
    EXPECT_EQ(image.Height, 400);
}

TEST_F(WindowedRun, StatsPrintMeanAndP99FrameTimeAtExit) {
    if (!platformtest::HasDisplay()) GTEST_SKIP() << "no display";
    // The time limit ends the run normally, which is when the figures are printed.
    const Outcome run = RunArena({"--max-seconds", "0.3", "--stats", "--data-dir", data()}, dir / "out.txt");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("mean frame time"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("p99"), std::string::npos) << run.Output;
}

TEST_F(WindowedRun, AScreenshotWithoutAWindowIsRefused) {
    // Needs no display check, since the conflict between the two options must be refused on any
    // machine, with no image left behind.
    const Outcome run = RunArena({"--headless", "--screenshot", (dir / "x.png").string(), "--data-dir", data()}, dir / "out.txt");
    EXPECT_EQ(run.ExitCode, 2) << run.Output;
    EXPECT_NE(run.Output.find("--screenshot needs a window"), std::string::npos) << run.Output;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}
