#pragma once
// Runs the built executable as a player's shell would, for the tests that check it from outside.
#include "support/ArenaExecutable.hpp"
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

struct Outcome {
    int         ExitCode = -1; // -1 when it could not start or did not exit normally
    std::string Output;        // stdout and stderr together
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream     in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs ARENA_EXECUTABLE with `args`, no standard input, and its output in `outputFile`.
// `withoutDisplay` strips every variable that could lead SDL to a display.
inline Outcome RunArena(const std::vector<std::string>& args, const std::filesystem::path& outputFile,
                        bool withoutDisplay = false) {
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
    pid_t     pid = 0;
    Outcome   outcome;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return outcome;
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) outcome.ExitCode = WEXITSTATUS(status);
    outcome.Output = ReadFile(outputFile);
    return outcome;
}

} // namespace testsupport
