#include "engine/storage/KeyValueStore.hpp"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <atomic>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/storage/DataFolderLock.hpp"
#include "engine/storage/StoreUnavailable.hpp"

namespace engine {
namespace {

std::unique_ptr<KeyValueStore>& DefaultStore() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

std::unique_ptr<DataFolderLock>& DefaultLock() {
    static std::unique_ptr<DataFolderLock> lock;
    return lock;
}

std::atomic<bool> g_writeFailed{false};

// Room for the write-ahead log to grow to its checkpoint size, and then some.
constexpr unsigned long long MinimumFreeBytes = 8ull << 20;

// Resets a shared statement however its use ends, so the next call finds it ready.
class StatementUse {
    sqlite3_stmt* _statement;

public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&)            = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    sqlite3_stmt* operator->() const { return _statement; }
    operator sqlite3_stmt*() const { return _statement; }
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT: the view may die before the statement runs to its end.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int         size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

} // namespace

void KeyValueStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
void KeyValueStore::DatabaseDeleter::operator()(sqlite3* database) const { sqlite3_close_v2(database); }

KeyValueStore::KeyValueStore(std::filesystem::path directory) {
    if (directory.empty()) directory = ".";
    _file = directory / FileName;

    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error || !std::filesystem::is_directory(directory))
        throw std::runtime_error("cannot create the key-value store folder '" + directory.string() + "': " +
                                 (error ? error.message() : "not a directory"));

    sqlite3* database = nullptr;
    int      result = sqlite3_open_v2(_file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    _database.reset(database); // sqlite3 hands out a handle even on failure, to read the message from
    if (result != SQLITE_OK) Fail("open");

    sqlite3_busy_timeout(_database.get(), 2000);
    // The first read of the file: a file that is not a database fails here.
    Execute("PRAGMA journal_mode=WAL");
    // In WAL mode a commit is one append to the log, so a killed process never leaves a torn value.
    // NORMAL skips the fsync at each commit: a killed process still keeps every committed write (it sits
    // in the system's cache), only a power cut may lose the latest commits, never corrupt older ones.
    Execute("PRAGMA synchronous=NORMAL");
    Execute("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    // The store is small: checking every page now turns a damaged file into one clear error at start-up,
    // not a failure in the middle of a game.
    ThrowIfDamaged();

    _get    = Prepare("SELECT value FROM kv WHERE key = ?1");
    _set    = Prepare("INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    _delete = Prepare("DELETE FROM kv WHERE key = ?1");
    _keys   = Prepare("SELECT key FROM kv ORDER BY key");
}

KeyValueStore::~KeyValueStore() {
    // Statements go before the connection that owns them.
    _get.reset();
    _set.reset();
    _delete.reset();
    _keys.reset();
}

std::optional<std::string> KeyValueStore::Get(std::string_view key) const {
    StatementUse use(_get.get());
    if (BindText(use, 1, key) != SQLITE_OK) Fail("read " + Quoted(key));
    int result = sqlite3_step(use);
    if (result == SQLITE_ROW) return ColumnText(use, 0);
    if (result != SQLITE_DONE) Fail("read " + Quoted(key));
    return std::nullopt;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    std::optional<std::string> value = Get(key);
    return value ? std::move(*value) : std::string(fallback);
}

bool KeyValueStore::Has(std::string_view key) const { return Get(key).has_value(); }

std::vector<std::string> KeyValueStore::Keys() const {
    StatementUse             use(_keys.get());
    std::vector<std::string> keys;
    int                      result = 0;
    while ((result = sqlite3_step(use)) == SQLITE_ROW) keys.push_back(ColumnText(use, 0));
    if (result != SQLITE_DONE) Fail("list the keys");
    return keys;
}

bool KeyValueStore::Set(std::string_view key, std::string_view value) {
    StatementUse use(_set.get());
    if (BindText(use, 1, key) == SQLITE_OK && BindText(use, 2, value) == SQLITE_OK && sqlite3_step(use) == SQLITE_DONE)
        return true;
    g_writeFailed.store(true);
    Log::Error("[Store] cannot write " + Quoted(key) + " to '" + _file.string() + "': " + sqlite3_errmsg(_database.get()) +
               "; the old value stays, the next save tries again");
    return false;
}

void KeyValueStore::RequireWritable() const {
    if (sqlite3_db_readonly(_database.get(), "main") == 1)
        throw StoreUnavailable("the store '" + _file.string() + "' is read-only; progress could not be saved");
    struct statvfs space {};
    if (::statvfs(_file.parent_path().c_str(), &space) == 0 &&
        static_cast<unsigned long long>(space.f_bavail) * space.f_frsize < MinimumFreeBytes)
        throw StoreUnavailable("the disk of the store '" + _file.string() + "' is full; progress could not be saved");
    // A real write, rolled forward to disk: the header's user version, set to the value it has.
    Statement   version = Prepare("PRAGMA user_version");
    const int   current = sqlite3_step(version.get()) == SQLITE_ROW ? sqlite3_column_int(version.get(), 0) : 0;
    version.reset();
    const std::string probe = "BEGIN IMMEDIATE; PRAGMA user_version = " + std::to_string(current) + "; COMMIT";
    char*             message = nullptr;
    if (sqlite3_exec(_database.get(), probe.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return;
    const int         code   = sqlite3_extended_errcode(_database.get());
    const std::string reason = message ? message : sqlite3_errmsg(_database.get());
    sqlite3_free(message);
    sqlite3_exec(_database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
        throw StoreUnavailable("the store '" + _file.string() + "' is locked by another writer; progress could not be saved");
    throw StoreUnavailable("cannot write the store '" + _file.string() + "': " + reason + "; progress could not be saved");
}

void KeyValueStore::Delete(std::string_view key) {
    StatementUse use(_delete.get());
    if (BindText(use, 1, key) != SQLITE_OK || sqlite3_step(use) != SQLITE_DONE) Fail("delete " + Quoted(key));
}

std::filesystem::path KeyValueStore::DefaultDataDirectory(std::string_view appName) {
    std::filesystem::path app(appName);
    if (appName.empty() || app.has_parent_path() || app.is_absolute() || appName == "." || appName == "..")
        throw std::invalid_argument("not a valid application folder name: '" + std::string(appName) + "'");

    // The XDG rules ignore a relative XDG_DATA_HOME.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && std::filesystem::path(dataHome).is_absolute()) return std::filesystem::path(dataHome) / app;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / app;
    return std::filesystem::current_path() / app;
}

void KeyValueStore::OpenDefault(std::filesystem::path directory) {
    // Close the old store first, in case both name the same file.
    CloseDefault();
    auto lock  = std::make_unique<DataFolderLock>(directory);
    auto store = std::make_unique<KeyValueStore>(std::move(directory));
    store->RequireWritable();
    DefaultLock()  = std::move(lock);
    DefaultStore() = std::move(store);
}

KeyValueStore& KeyValueStore::Default() {
    if (!DefaultStore()) throw std::runtime_error("KeyValueStore::Default() used before KeyValueStore::OpenDefault()");
    return *DefaultStore();
}

bool KeyValueStore::HasDefault() { return DefaultStore() != nullptr; }

void KeyValueStore::CloseDefault() {
    // The store goes before the lock that kept others off its file.
    DefaultStore().reset();
    DefaultLock().reset();
}

bool KeyValueStore::WriteFailed() { return g_writeFailed.load(); }

void KeyValueStore::ForgetWriteFailure() { g_writeFailed.store(false); }

KeyValueStore::Statement KeyValueStore::Prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(_database.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        Fail("prepare its queries");
    return Statement(statement);
}

void KeyValueStore::Execute(const char* sql) const {
    char* message = nullptr;
    if (sqlite3_exec(_database.get(), sql, nullptr, nullptr, &message) == SQLITE_OK) return;
    std::string text = message ? message : sqlite3_errmsg(_database.get());
    sqlite3_free(message);
    throw std::runtime_error("cannot open key-value store '" + _file.string() + "': " + text);
}

void KeyValueStore::ThrowIfDamaged() const {
    Statement   check = Prepare("PRAGMA quick_check(3)");
    std::string problems;
    int         result = 0;
    while ((result = sqlite3_step(check.get())) == SQLITE_ROW) {
        // A row may hold several lines, headed by the database's name.
        std::string       row = ColumnText(check.get(), 0);
        std::stringstream lines(row);
        for (std::string line; std::getline(lines, line);) {
            if (line == "ok" || line.starts_with("*** in database")) continue;
            problems += (problems.empty() ? "" : "; ") + line;
        }
    }
    if (result != SQLITE_DONE) problems = sqlite3_errmsg(_database.get());
    if (!problems.empty())
        throw std::runtime_error("key-value store '" + _file.string() + "' is damaged: " + problems);
}

void KeyValueStore::Fail(std::string_view action) const {
    const char* reason = _database ? sqlite3_errmsg(_database.get()) : "out of memory";
    throw std::runtime_error("key-value store '" + _file.string() + "': cannot " + std::string(action) + ": " + reason);
}

} // namespace engine
