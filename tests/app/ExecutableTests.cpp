// Runs the built executable as a user would, and reads its exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Outcome {
    int         ExitCode = -1;
    std::string Output; // stdout and stderr together
};

Outcome RunArena(const std::vector<std::string>& args, const std::filesystem::path& outputFile) {
    std::vector<std::string> all = {ARENA_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    Outcome outcome;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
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

struct Executable : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("arena-exe-test-" + std::to_string(::getpid()));
    Executable() { std::filesystem::create_directories(dir); }
    ~Executable() override { std::filesystem::remove_all(dir); }
};

} // namespace

TEST_F(Executable, HeadlessRunForOneSecondExitsCleanly) {
    const std::filesystem::path data = dir / "data";
    const Outcome outcome = RunArena({"--headless", "--max-seconds", "1", "--seed", "1", "--data-dir", data.string()}, dir / "out.txt");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Output;
    EXPECT_TRUE(std::filesystem::exists(data)) << "the save folder given on the command line is used";
}

TEST_F(Executable, BadOptionExitsWithCodeTwoAndAMessage) {
    const Outcome outcome = RunArena({"--headless", "--window", "12", "--data-dir", (dir / "data").string()}, dir / "out.txt");
    EXPECT_EQ(outcome.ExitCode, 2);
    EXPECT_NE(outcome.Output.find("--window"), std::string::npos) << outcome.Output;
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "nothing is written before the options are known to be good";
}
