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

    void Set(std::string_view key, std::string_view value);
    void Delete(std::string_view key);

    const std::filesystem::path& File() const { return _file; }

    // $XDG_DATA_HOME/<app>, else ~/.local/share/<app>, else ./<app> when HOME is unset.
    static std::filesystem::path DefaultDataDirectory(std::string_view appName);

    // The process-wide store the games use. OpenDefault replaces any store opened before.
    static void           OpenDefault(std::filesystem::path directory);
    static KeyValueStore& Default(); // throws std::runtime_error when none is open
    static bool           HasDefault();
    static void           CloseDefault();

private:
    Statement Prepare(const char* sql) const;
    void      Execute(const char* sql) const;
    void      ThrowIfDamaged() const;
    [[noreturn]] void Fail(std::string_view action) const;
};

} // namespace engine
