// One process per data folder, a store that cannot be written found at open, and a failed write that
// loses nothing and is tried again.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/storage/DataFolderLock.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/StoreUnavailable.hpp"

namespace fs = std::filesystem;
using engine::DataFolderLock;
using engine::KeyValueStore;
using engine::StoreUnavailable;

namespace {

class DataFolderTest : public testing::Test {
protected:
    fs::path _dir;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "datafolder-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs the string's own
        // buffer, and _dir is set from it afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        // The failure mark belongs to the process, not to a store, so it is cleared before and
        // after each test.
        KeyValueStore::ForgetWriteFailure();
    }
    void TearDown() override {
        KeyValueStore::CloseDefault();
        KeyValueStore::ForgetWriteFailure();
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
};

// Returns the refusal's message, or an empty string if the open went through. No search finds
// anything in that, so a caller's EXPECT_NE against npos fails. Other exceptions pass on.
std::string RefusalOf(const std::function<void()>& open) {
    try {
        open();
    } catch (const StoreUnavailable& refused) {
        return refused.what();
    }
    return {};
}

// Runs `body` in a child process and returns its exit code: for what changes the whole process
// (its user, its file size limit).
int InChild(const std::function<int()>& body) {
    const pid_t child = fork();
    // _exit ends the copied process without running exit handlers or the rest of the test run in
    // it.
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives 100 plus its number, SIGKILL 109, clear of the codes 0 to 6
    // and 77 that the bodies return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(DataFolderTest, ASecondOpenOfAFolderInUseIsRefusedNamingIt) {
    KeyValueStore::OpenDefault(_dir);
    const std::string refusal = RefusalOf([&] { DataFolderLock second(_dir); });
    EXPECT_NE(refusal.find("'" + _dir.string() + "' is in use"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("process " + std::to_string(getpid())), std::string::npos) << refusal;
    KeyValueStore::CloseDefault();
    EXPECT_NO_THROW(DataFolderLock again(_dir)) << "closing the store frees the folder";
}

TEST_F(DataFolderTest, AKilledHoldersLockIsReleased) {
    // Carries one byte from the child once it holds the lock. The parent's read blocks until then,
    // so it does not try the folder too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        DataFolderLock lock(_dir);
        char locked = 1;
        if (write(ready[1], &locked, 1) != 1) _exit(1);
        for (;;) pause();
    }
    char locked = 0;
    ASSERT_EQ(read(ready[0], &locked, 1), 1);
    EXPECT_NE(RefusalOf([&] { KeyValueStore::OpenDefault(_dir); }).find("process " + std::to_string(holder)), std::string::npos);
    // SIGKILL lets no destructor run, so the system has to release the lock; waitpid makes sure
    // the process is gone before the next open.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_NO_THROW(KeyValueStore::OpenDefault(_dir));
    close(ready[0]);
    close(ready[1]);
}

TEST_F(DataFolderTest, AReadOnlyStoreIsRefusedAtOpenButStillReadable) {
    { KeyValueStore(_dir).Set("Progress", "kept"); }
    chmod((_dir / KeyValueStore::FileName).c_str(), 0444);
    // mkdtemp made the folder for its owner alone; the child, under another user, has to get in.
    chmod(_dir.c_str(), 0777);
    // Run in a child because giving up root is for good. The group goes first, as after setuid the
    // process may no longer change it. Results come back as exit codes, since a failed EXPECT in
    // the child would not reach this process.
    const int code = InChild([&] {
        // Root writes through any mode: play as an ordinary user.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 77;
        const std::string refusal = RefusalOf([&] { KeyValueStore::OpenDefault(_dir); });
        if (refusal.find("is read-only") == std::string::npos || refusal.find(_dir.string()) == std::string::npos) return 1;
        return KeyValueStore(_dir).Get("Progress") == "kept" ? 0 : 2;
    });
    if (code == 77) GTEST_SKIP() << "cannot act as an ordinary user here";
    EXPECT_EQ(code, 0) << "1: not refused with a message naming the read-only file; 2: its record unreadable";
}

TEST_F(DataFolderTest, AStoreLockedByAnotherWriterIsRefusedAtOpen) {
    { KeyValueStore store(_dir); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((_dir / KeyValueStore::FileName).c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would take it only at the first
    // write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string refusal = RefusalOf([&] { KeyValueStore::OpenDefault(_dir); });
    EXPECT_NE(refusal.find("locked by another writer"), std::string::npos) << refusal;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_NO_THROW(KeyValueStore::OpenDefault(_dir));
}

// A full disk, as the file size limit makes it: the write fails, is logged, keeps the old value and
// marks the process; once there is room again the next write goes through.
TEST_F(DataFolderTest, AFailedWriteIsLoggedKeepsTheOldValueAndTheNextOneGoesThrough) {
    const int code = InChild([&] {
        KeyValueStore::OpenDefault(_dir);
        KeyValueStore& store = KeyValueStore::Default();
        if (!store.Set("Progress", "old")) return 1;
        // Passing the size limit raises SIGXFSZ, which ends a process by default; ignored, it
        // leaves the write to return an error.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit drops to 1 byte. The hard limit stays, so the old one can be put
        // back below.
        const rlimit full{1, limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        const bool written = store.Set("Progress", std::string(64 * 1024, 'n'));
        setrlimit(RLIMIT_FSIZE, &limit);
        if (written || !KeyValueStore::WriteFailed()) return 2;
        if (!engine::Log::Contains("[Store] cannot write 'Progress'")) return 3;
        if (store.Get("Progress") != "old") return 4;
        if (!store.Set("Progress", "new") || store.Get("Progress") != "new") return 5;
        // Closed and opened again, so the value is shown to be in the file and not just in memory.
        KeyValueStore::CloseDefault();
        return KeyValueStore(_dir).Get("Progress") == "new" ? 0 : 6;
    });
    EXPECT_EQ(code, 0) << "2: the write did not fail or was not marked; 3: not logged; 4: the old value lost; "
                          "5/6: the next write did not go through";
}

} // namespace
