/*
 * Decides whether a chosen log path would land on one of the files the save store or its folder
 * lock uses, and words the refusal if so.
 */
#include "app/LogFileCheck.hpp"

#include <system_error>

#include "engine/storage/DataFolderLock.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace app {

namespace {

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    if (std::filesystem::exists(a, error) && std::filesystem::exists(b, error))
        return std::filesystem::equivalent(a, b, error); // also through hard links
    // With either file not there yet, the resolved paths are compared instead, so "data/../data/x"
    // still matches "data/x".
    const auto left  = std::filesystem::weakly_canonical(std::filesystem::absolute(a, error), error);
    const auto right = std::filesystem::weakly_canonical(std::filesystem::absolute(b, error), error);
    return !error && left == right;
}

} // namespace

std::string RefusedLogFile(const std::filesystem::path& logFile, const std::filesystem::path& dataDir) {
    const std::string store = engine::KeyValueStore::FileName;
    // SQLite uses the -wal and -shm suffixes for the files beside a database in write-ahead mode.
    for (const std::string& name : {store, store + "-wal", store + "-shm", std::string(engine::DataFolderLock::FileName)})
        if (SameFile(logFile, dataDir / name))
            return "--log-file names the save store's own file '" + (dataDir / name).string() +
                   "'; writing the log there would destroy the saves";
    return {};
}

} // namespace app
