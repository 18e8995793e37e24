// Runs the built executable as a user would, and reads its exit code.
#include <gtest/gtest.h>

#include "support/RunArena.hpp"

#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::Outcome;
using testsupport::RunArena;

// The process id in the name keeps test processes that run side by side out of each other's
// folder. Each test starts by creating it and ends by deleting it with everything the run left
// inside.
struct Executable : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("arena-exe-test-" + std::to_string(::getpid()));
    Executable() { std::filesystem::create_directories(dir); }
    ~Executable() override { std::filesystem::remove_all(dir); }
};

} // namespace

TEST_F(Executable, HeadlessRunForOneSecondExitsCleanly) {
    // The test only names this folder and never creates it, so finding it afterwards shows that
    // the program did.
    const std::filesystem::path data = dir / "data";
    const Outcome outcome = RunArena({"--headless", "--max-seconds", "1", "--seed", "1", "--data-dir", data.string()}, dir / "out.txt");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Output;
    EXPECT_TRUE(std::filesystem::exists(data)) << "the save folder given on the command line is used";
}

TEST_F(Executable, BadOptionExitsWithCodeTwoAndAMessage) {
    // 12 is a width without a height, so parsing has to stop before the otherwise usable data
    // folder is created.
    const Outcome outcome = RunArena({"--headless", "--window", "12", "--data-dir", (dir / "data").string()}, dir / "out.txt");
    EXPECT_EQ(outcome.ExitCode, 2);
    EXPECT_NE(outcome.Output.find("--window"), std::string::npos) << outcome.Output;
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "nothing is written before the options are known to be good";
}
