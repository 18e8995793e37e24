#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Persistent string values by key: one SQLite table kv(key, value) in <directory>/store.sqlite3.
// Every write is its own atomic transaction, so a process killed at any moment leaves each key holding
// either its old or its new value. One store per file and process; not for use from several threads.
class KeyValueStore {
    struct StatementDeleter { void operator()(sqlite3_stmt* statement) const; };
    struct DatabaseDeleter { void operator()(sqlite3* database) const; };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    std::filesystem::path                     _file;
    std::unique_ptr<sqlite3, DatabaseDeleter> _database;
    Statement                                 _get;
    Statement                                 _set;
    Statement                                 _delete;
    Statement                                 _keys;

public:
    static constexpr const char* FileName = "store.sqlite3";

    // Creates the directory and the store when missing. Throws std::runtime_error naming the file when it
    // cannot be opened or is not a sound database.
    explicit KeyValueStore(std::filesystem::path directory);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&)            = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    std::optional<std::string> Get(std::string_view key) const;
    std::string                GetString(std::string_view key, std::string_view fallback = {}) const;
    bool                       Has(std::string_view key) const;
    std::vector<std::string>   Keys() const; // in byte order

    // A write that fails (a full disk, a read-only file, a lock held by another writer) does not throw: it
    // is logged, the key keeps its old value, and WriteFailed() says so for the rest of the process. The
    // caller keeps playing and writes again at its next save point.
    bool Set(std::string_view key, std::string_view value);
    void Delete(std::string_view key);

    // Throws StoreUnavailable naming the file when a write cannot go through now: better found at
    // start than at the first save.
    void RequireWritable() const;

    const std::filesystem::path& File() const { return _file; }

    // $XDG_DATA_HOME/<app>, else ~/.local/share/<app>, else ./<app> when HOME is unset.
    static std::filesystem::path DefaultDataDirectory(std::string_view appName);

    // The process-wide store the games use. OpenDefault replaces any store opened before; it locks the
    // folder against other processes (DataFolderLock) and checks that the store can be written, and
    // throws StoreUnavailable when either fails.
    static void           OpenDefault(std::filesystem::path directory);
    static KeyValueStore& Default(); // throws std::runtime_error when none is open
    static bool           HasDefault();
    static void           CloseDefault();

    // Whether any write of this process has failed, on any store.
    static bool WriteFailed();
    static void ForgetWriteFailure(); // for tests

private:
    Statement Prepare(const char* sql) const;
    void      Execute(const char* sql) const;
    void      ThrowIfDamaged() const;
    [[noreturn]] void Fail(std::string_view action) const;
};

} // namespace engine
