// Progress that survives a kill at any moment, and one process per data folder, checked on the built
// executable as a player or an operator meets them.
#include "content/AssetsDir.hpp"
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.hpp"
#include "engine/storage/Json.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/arena/Data/PlayerProgress.hpp"
#include "support/RunArena.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::RunArena;

// Runs the built executable as a child process on a throwaway data folder, ends it in different
// ways, then opens the same folder in this process to see what was stored. Start launches a child
// in the background, WaitFor polls a file the child writes, and Kill ends and reaps it; RunArena
// serves the runs that finish by themselves. The stored data is read only once the child is gone,
// since a data folder admits one process at a time. SetUp makes a fresh folder for each test and
// TearDown removes it.
class SaveSafety : public testing::Test {
protected:
    fs::path _dir;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "arena-saves-XXXXXX").string();
        // mkdtemp needs a writable buffer: it replaces the six X characters in place, so
        // afterwards pattern holds the name of the created folder.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        // LossesIn loads the weapon data in this process, so the asset root must be set here too,
        // not only in the child.
        engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    // Starts the executable and returns at once; its output goes to `output`.
    pid_t Start(std::vector<std::string> args, const fs::path& output) {
        // posix_spawn does no PATH search, and the program's own path has to be argument zero. The
        // insert comes before any pointer is taken, because it may move the strings.
        args.insert(args.begin(), ARENA_EXECUTABLE);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The actions run in the order they were added: standard output must already point at the
        // file when standard error is made a copy of it.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = -1;
        // A failed start gives -1, which callers must rule out before they pass the pid on to
        // kill.
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // Polls `done` every 20 ms for up to `seconds` of wall time.
    static bool WaitFor(const std::function<bool()>& done, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            // The deadline is looked at only after a failed poll, so the condition is tested at
            // least once, even with a wait of zero seconds.
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // The pid must be positive, as kill with -1 signals every process this user may signal.
    // Waiting for the child means its open files and locks are released by the time this returns.
    static void Kill(pid_t pid) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
};

std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    // The search resumes one character after each match, so overlapping matches would count
    // separately.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// Lost runs the record counts in all: those that unlocked the weapons before the current one, and its own.
int LossesIn(const Data::PlayerProgress& progress) {
    const char* order[] = {"Pistol", "FourBarrelShotgun", "Rifle", "SelfLoadingShotgun"};
    int         total   = progress.LosesCount;
    for (int i = 0; i < progress.WeaponId; ++i)
        total += nlohmann::json::parse(engine::Resources::LoadText(std::string("StaticData/Weapons/") + order[i]))
                     .at("NeededCountOfLoses")
                     .get<int>();
    return total;
}

// The player finishes runs; no focus or pause notice ever comes, as when the power goes.
TEST_F(SaveSafety, ASessionKilledAfterSomeRunsKeepsEveryFinishedRun) {
    const fs::path log = _dir / "session.log";
    const pid_t    game = Start({"--headless", "--autoplay", "--runs", "0", "--seed", "11", "--data-dir", (_dir / "data").string(),
                                 "--log-file", log.string(), "--max-seconds", "36000"},
                                _dir / "session.out");
    ASSERT_GT(game, 0);
    constexpr std::size_t Runs = 4;
    const bool finished = WaitFor([&] { return Occurrences(ReadFile(log), "[Autoplay] window: fail") >= Runs; }, 120.0);
    // The log is counted again just before the kill, since more runs may have ended since the wait
    // was satisfied.
    const std::size_t seen = Occurrences(ReadFile(log), "[Autoplay] window: fail");
    // SIGKILL cannot be caught, so the game gets no chance to save on its way out. The kill also
    // comes before the assertion, which would otherwise leave the test with the child still
    // running.
    Kill(game);
    ASSERT_TRUE(finished) << ReadFile(_dir / "session.out");

    engine::KeyValueStore store(_dir / "data");
    const auto            text = store.Get("Progress");
    ASSERT_TRUE(text.has_value()) << "nothing was saved";
    const auto progress = engine::FromJsonText<Data::PlayerProgress>(*text);
    // Each fail window opens after its run was saved; one more run may have ended before the kill.
    EXPECT_GE(LossesIn(progress), static_cast<int>(seen)) << "every run the log saw finish is stored: " << *text;
    EXPECT_LE(LossesIn(progress), static_cast<int>(seen) + 1) << *text;
    EXPECT_GE(progress.UnlockedWeapons.size(), 2u) << "the shotgun, unlocked at the third loss, is kept: " << *text;
    // Either field is enough, so the check still holds if the money was spent down to zero on the
    // upgrade.
    EXPECT_GT(progress.MoneyCount + progress.DamageUpgradeLevel, 0) << "the rewards were kept: " << *text;
    EXPECT_FALSE(progress.IsFirstStart);
}

TEST_F(SaveSafety, ASecondGameOnAFolderInUseIsRefusedAndAKilledHoldersFolderIsFreeAgain) {
    const fs::path data   = _dir / "data";
    const pid_t    holder = Start({"--headless", "--data-dir", data.string(), "--max-seconds", "100000"}, _dir / "holder.out");
    ASSERT_GT(holder, 0);
    // The holder's pid at the start of the lock file shows that it has the folder; without this
    // wait the second game could get there first.
    ASSERT_TRUE(WaitFor([&] { return ReadFile(data / "store.lock").find(std::to_string(holder)) == 0; }, 30.0));

    const auto second = RunArena({"--headless", "--data-dir", data.string(), "--max-seconds", "1"}, _dir / "second.out");
    EXPECT_EQ(second.ExitCode, 2) << second.Output;
    EXPECT_NE(second.Output.find("'" + data.string() + "' is in use"), std::string::npos) << second.Output;

    Kill(holder);
    const auto after = RunArena({"--headless", "--data-dir", data.string(), "--max-seconds", "1"}, _dir / "after.out");
    EXPECT_EQ(after.ExitCode, 0) << "the killed holder left no lock behind: " << after.Output;
}

// A logout: the terminal hangs up, the game leaves as from SIGTERM, saved.
TEST_F(SaveSafety, AHangUpSavesAndEndsCleanly) {
    const fs::path data = _dir / "data";
    const pid_t    game = Start({"--headless", "--data-dir", data.string(), "--max-seconds", "100000"}, _dir / "out.txt");
    ASSERT_GT(game, 0);
    ASSERT_TRUE(WaitFor([&] { return ReadFile(data / "store.lock").find(std::to_string(game)) == 0; }, 30.0));
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // into the lobby, where nothing else saves
    kill(game, SIGHUP);
    int status = 0;
    waitpid(game, &status, 0);
    // A SIGHUP left to its default action would end the process by signal, and WIFEXITED would be
    // false.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(_dir / "out.txt");
    EXPECT_TRUE(engine::KeyValueStore(data).Has("Progress")) << "saved on the way out";
}

// As an ordinary user: root writes through any file mode.
TEST_F(SaveSafety, AReadOnlyStoreIsRefusedAtStart) {
    const fs::path data = _dir / "data";
    { engine::KeyValueStore(data).Set("Progress", "{}"); }
    // The file alone is made read-only. The folders are opened up because mkdtemp creates its
    // folder for the owner only, and the child may run as another user who has to reach the store.
    chmod((data / engine::KeyValueStore::FileName).c_str(), 0444);
    chmod(data.c_str(), 0777);
    chmod(_dir.c_str(), 0755);
    const fs::path output = _dir / "out.txt";
    // Opened before the fork, with this process's rights: the user the child switches to could not
    // create a file in this folder.
    const int      out    = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(out, 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        // The group is changed first, because after setuid the process may no longer do so. Code
        // 77 tells the parent to skip, while 78 below means the program could not be executed and
        // fails the test.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
        std::string program = ARENA_EXECUTABLE, headless = "--headless", dirOption = "--data-dir", dir = data.string(),
                    limit = "--max-seconds", seconds = "1";
        char* argv[] = {program.data(), headless.data(), dirOption.data(), dir.data(), limit.data(), seconds.data(), nullptr};
        execv(argv[0], argv);
        _exit(78);
    }
    close(out);
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code, so -1 stands in and matches neither 77 nor 2.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 77) GTEST_SKIP() << "cannot act as an ordinary user here";
    EXPECT_EQ(code, 2) << ReadFile(output);
    EXPECT_NE(ReadFile(output).find("is read-only"), std::string::npos) << ReadFile(output);
    EXPECT_EQ(engine::KeyValueStore(data).Get("Progress"), "{}");
}

TEST_F(SaveSafety, TheLogFileIsAppendedToAndTheStoresOwnFileRefused) {
    const fs::path data = _dir / "data";
    const fs::path log  = _dir / "run.log";
    std::ofstream(log) << "an earlier session\n";
    ASSERT_EQ(RunArena({"--headless", "--data-dir", data.string(), "--max-seconds", "1", "--log-file", log.string()},
                       _dir / "out.txt").ExitCode, 0);
    // The old line must still be at position 0: a truncated log would have lost it.
    EXPECT_EQ(ReadFile(log).find("an earlier session\n"), 0u);

    // Taken after the first run has exited, so any later difference in the bytes comes from the
    // refused run.
    const std::string before = ReadFile(data / "store.sqlite3");
    const auto refused = RunArena({"--headless", "--data-dir", data.string(), "--max-seconds", "1", "--log-file",
                                   (data / "store.sqlite3").string()}, _dir / "refused.txt");
    EXPECT_EQ(refused.ExitCode, 2);
    EXPECT_NE(refused.Output.find("--log-file"), std::string::npos) << refused.Output;
    EXPECT_EQ(ReadFile(data / "store.sqlite3"), before) << "the store is untouched";
}

} // namespace
