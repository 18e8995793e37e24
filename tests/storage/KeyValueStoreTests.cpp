/*
 * Exercises KeyValueStore against real files, since what matters is what survives on disk. The
 * fixture gives each test its own temporary folder, and several tests write through one store,
 * close it and read through another. The shared default store and the choice of data folder are
 * covered through static functions, with environment variables swapped for a scope. The last
 * fixture test forks a writer, kills it at different moments and checks from the values themselves
 * that nothing is torn, lost or out of order.
 */
#include "engine/storage/KeyValueStore.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {

// A fresh folder per test, removed afterwards.
class KeyValueStoreTest : public testing::Test {
protected:
    fs::path _dir;

    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer; afterwards the
        // string holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "kvstore-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override {
        // The default store outlives a single test, so it is closed before its folder goes, and so
        // that the next test starts without one.
        KeyValueStore::CloseDefault();
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed cleanup does not fail the
        // test.
        fs::remove_all(_dir, ignored);
    }

    // The stream closes when the function returns, so the bytes are written out before the caller
    // opens a store on them.
    void WriteFile(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
};

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
    std::string                _name;
    // Empty means the variable was not set at all, which is different from being set to an empty
    // string.
    std::optional<std::string> _old;

public:
    // A null `value` removes the variable for the scope.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied at once, because a later setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name.c_str(), _old->c_str(), 1);
        else unsetenv(_name.c_str());
    }
};

TEST_F(KeyValueStoreTest, AwkwardValuesAndKeysRoundTripAcrossReopening) {
    // The explicit lengths 7 and 3 keep the embedded NUL bytes; built from the bare literals, the
    // strings would end at "nul" and "a". The large value is 1 MiB.
    const std::pair<std::string, std::string> entries[] = {
        {"quotes", R"(it's "quoted" and 'single' ; DROP TABLE kv; --)"},
        {"lines", "first\nsecond\r\nthird\n"},
        {"non-ascii", "Größe — 日本語 🎮"},
        {"empty", ""},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
        {"json", R"({"MoneyCount":0,"UnlockedWeapons":[0],"IsFirstStart":true})"},
        {"ключ 🔑", "value for a non-ASCII key"},
        {"large", std::string(1 << 20, 'x')},
    };
    {
        // The inner scope closes this store before the next one opens, so the values read below
        // have to come from the file.
        KeyValueStore store(_dir);
        for (const auto& [key, value] : entries) store.Set(key, value);
    }
    KeyValueStore store(_dir);
    for (const auto& [key, value] : entries) {
        // Get returns an optional, so the stored empty value must come back as present and empty,
        // not as absent.
        EXPECT_EQ(store.Get(key), value) << key;
        EXPECT_TRUE(store.Has(key)) << key;
    }
    EXPECT_TRUE(fs::exists(_dir / "store.sqlite3"));
}

TEST_F(KeyValueStoreTest, MissingKeysReadAsAbsentOrTheFallback) {
    KeyValueStore store(_dir);
    store.Set("present", "1");
    EXPECT_EQ(store.Get("absent"), std::nullopt);
    EXPECT_FALSE(store.Has("absent"));
    // Without a fallback, a missing key and a stored empty string look the same here; Get and Has
    // tell them apart.
    EXPECT_EQ(store.GetString("absent"), "");
    EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");
    EXPECT_EQ(store.GetString("present", "fallback"), "1");
    EXPECT_NO_THROW(store.Delete("absent"));
}

TEST_F(KeyValueStoreTest, SetReplacesDeleteRemovesAndKeysListsInOrder) {
    KeyValueStore store(_dir);
    store.Set("b", "1");
    store.Set("a", "2");
    store.Set("c", "3");
    store.Set("b", "replaced");
    store.Delete("c");
    // The keys were first set as b, a, c, so this order is sorted, not the order of insertion.
    // Replacing b leaves a single entry.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(store.Get("b"), "replaced");
    EXPECT_FALSE(store.Has("c"));
}

TEST_F(KeyValueStoreTest, CreatesMissingFolders) {
    // Two levels are missing, so creating only the last folder would not be enough.
    fs::path nested = _dir / "one" / "two";
    KeyValueStore store(nested);
    store.Set("k", "v");
    EXPECT_TRUE(fs::exists(nested / "store.sqlite3"));
    EXPECT_EQ(store.File(), nested / "store.sqlite3");
}

TEST_F(KeyValueStoreTest, EmptyFileIsTakenAsANewStore) {
    // SQLite also treats a file of zero bytes as a new, empty database.
    WriteFile(_dir / "store.sqlite3", "");
    KeyValueStore store(_dir);
    store.Set("k", "v");
    EXPECT_EQ(store.Get("k"), "v");
}

// Each case leaves something at the store's place that cannot be a store.
TEST_F(KeyValueStoreTest, UnusableFileGivesAClearErrorNamingThePath) {
    struct Case {
        const char*                          Name;
        std::function<fs::path(const fs::path&)> Prepare; // returns the folder to open
        const char*                          Reason;
    };
    const Case cases[] = {
        {"text instead of a database",
         [this](const fs::path& dir) {
             // Unlike the empty file above, this one has content, so it must be refused and not
             // taken as new.
             WriteFile(dir / "store.sqlite3", "this is not a database, just some text that is long enough");
             return dir;
         },
         "not a database"},
        {"valid header, damaged pages",
         [this](const fs::path& dir) {
             {
                 // The scope closes the store before its file is read back. 200 values of 500
                 // bytes make 100,000 bytes, far more than the 4096 that stay intact below.
                 KeyValueStore store(dir);
                 for (int i = 0; i < 200; ++i) store.Set("key" + std::to_string(i), std::string(500, 'v'));
             }
             std::string bytes;
             {
                 std::ifstream in(dir / "store.sqlite3", std::ios::binary);
                 bytes.assign(std::istreambuf_iterator<char>(in), {});
             }
             // Leaves the first 4096 bytes, header included, so the file still looks like a
             // database. The rest gets a fixed pattern of values from 0 to 250 (the byte at 4096
             // becomes 247), so the damage is the same on each run.
             for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
             WriteFile(dir / "store.sqlite3", bytes);
             return dir;
         },
         "is damaged"},
        {"a folder where the file should be",
         [](const fs::path& dir) {
             fs::create_directories(dir / "store.sqlite3");
             return dir;
         },
         "unable to open"},
        {"a file where the folder should be",
         [this](const fs::path& dir) {
             WriteFile(dir / "plain-file", "x");
             return dir / "plain-file";
         },
         "cannot create"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::path dir = _dir / ("case" + std::to_string(index++));
        fs::create_directories(dir);
        // May differ from `dir`: the last case returns the plain file itself, and the message must
        // name that path.
        fs::path opened = c.Prepare(dir);
        try {
            KeyValueStore store(opened);
            // Some damage may show only on reading, so the try block covers both opening and a
            // first read.
            store.Keys();
            ADD_FAILURE() << "opened without an error";
        } catch (const std::runtime_error& error) {
            std::string message = error.what();
            EXPECT_NE(message.find(opened.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
        }
    }
}

TEST_F(KeyValueStoreTest, DefaultStoreMustBeOpenedFirst) {
    // Holds only if earlier tests closed the default store, which TearDown sees to.
    EXPECT_FALSE(KeyValueStore::HasDefault());
    EXPECT_THROW(KeyValueStore::Default(), std::runtime_error);
    KeyValueStore::OpenDefault(_dir);
    KeyValueStore::Default().Set("k", "v");
    KeyValueStore::OpenDefault(_dir); // reopening the same folder keeps the data
    EXPECT_EQ(KeyValueStore::Default().Get("k"), "v");
    KeyValueStore::CloseDefault();
    EXPECT_THROW(KeyValueStore::Default(), std::runtime_error);
}

TEST(KeyValueStoreDataDirectory, FollowsXdgThenHomeThenCurrentFolder) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/home");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(KeyValueStore::DefaultDataDirectory("arena"), fs::path("/data/home/arena"));
    }
    {
        // The XDG specification requires absolute paths, so a relative one falls through to HOME.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(KeyValueStore::DefaultDataDirectory("arena"), fs::path("/home/player/.local/share/arena"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        EXPECT_EQ(KeyValueStore::DefaultDataDirectory("arena"), fs::current_path() / "arena");
    }
    // Joined to a base path, these would lead elsewhere than one folder below it: "" names the
    // base itself, ".." its parent, "a/b" a deeper folder, and "/abs" replaces the base
    // altogether.
    for (const char* bad : {"", "..", "a/b", "/abs"})
        EXPECT_THROW(KeyValueStore::DefaultDataDirectory(bad), std::invalid_argument) << bad;
}

// Values of the kill test: "v<round>:" then a body whose length and letter follow from the round, so a
// torn value cannot pass for a whole one.
std::string RoundValue(long round) {
    return "v" + std::to_string(round) + ":" +
           std::string(static_cast<std::size_t>(100 + round % 300), static_cast<char>('a' + round % 26)) + ";";
}

// Returns the round, or -1 for anything RoundValue would not have produced. It reads the number,
// rebuilds the whole value from it and compares, so "v27:" with 126 letters is rejected.
long ParseRound(const std::string& value) {
    std::size_t colon = value.find(':');
    if (value.size() < 2 || value[0] != 'v' || colon == std::string::npos) return -1;
    // strtol stops at the colon, the first character that is not a digit.
    long round = std::strtol(value.c_str() + 1, nullptr, 10);
    return value == RoundValue(round) ? round : -1;
}

TEST_F(KeyValueStoreTest, KilledWriterLeavesEveryKeyWholeAndInOrder) {
    constexpr int KeyCount = 40;
    auto          keyName = [](int k) { return "key" + std::to_string(k); };

    for (int delayMs : {5, 60, 250}) {
        SCOPED_TRACE("killed after " + std::to_string(delayMs) + " ms");
        fs::path dir = _dir / ("kill" + std::to_string(delayMs));
        // Carries one byte from the writer once its first round is done, so the delay counts from
        // a moment when all keys exist.
        int      ready[2];
        ASSERT_EQ(pipe(ready), 0);

        pid_t writer = fork();
        ASSERT_NE(writer, -1);
        if (writer == 0) {
            close(ready[0]);
            try {
                KeyValueStore store(dir);
                // Never ends by itself; the writer leaves only by the kill or through an error.
                for (long round = 0;; ++round) {
                    for (int k = 0; k < KeyCount; ++k) store.Set(keyName(k), RoundValue(round));
                    if (round == 0) {
                        char done = 1;
                        if (write(ready[1], &done, 1) != 1) _exit(2);
                        close(ready[1]);
                    }
                }
            } catch (...) {
            }
            // The child must not return into the test framework, where it would go on running
            // tests and delete the shared folder in TearDown. _exit also skips exit handlers
            // inherited from the parent.
            _exit(1);
        }
        // While the parent holds a write end open, read would never see the end of the pipe, and a
        // writer that died early would leave the test hanging.
        close(ready[1]);
        char done      = 0;
        // Gives 1 when the byte arrived and 0 when the writer exited without sending it.
        bool firstRound = read(ready[0], &done, 1) == 1;
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        // SIGKILL cannot be caught, so no destructor runs and the store is never closed in order.
        kill(writer, SIGKILL);
        int status = 0;
        // The writer is reaped before the other checks, so a failed one leaves no child behind and
        // the store is reopened only after the writer is gone.
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(firstRound) << "the writer failed before finishing its first round";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";

        KeyValueStore store(dir);
        // Writes go key by key, round after round: the keys hold round n+1 up to some key, then round n.
        long first = -1;
        long previous = -1;
        for (int k = 0; k < KeyCount; ++k) {
            std::optional<std::string> value = store.Get(keyName(k));
            ASSERT_TRUE(value.has_value()) << keyName(k) << " was written, then lost";
            long round = ParseRound(*value);
            ASSERT_GE(round, 0) << keyName(k) << " holds a torn value: " << value->substr(0, 40);
            if (k == 0) first = previous = round;
            EXPECT_LE(round, previous) << keyName(k);
            // If the kill came at key 12 of round 8, keys 0 to 11 hold 8 and the rest hold 7. A 6
            // anywhere, or an 8 after a 7, would mean a write was lost or reordered.
            EXPECT_GE(round, first - 1) << keyName(k);
            previous = round;
        }
        EXPECT_EQ(store.Keys().size(), static_cast<std::size_t>(KeyCount));
    }
}

} // namespace
