#pragma once
#include <filesystem>

namespace engine {

// One process at a time on a data folder: an exclusive lock on <folder>/store.lock. The operating system
// drops it when the holder exits or is killed, so a crash never leaves the folder locked. The holder's
// process id is written into the file, for the message the next process shows.
class DataFolderLock {
    std::filesystem::path _folder;
    int                   _descriptor = -1;

public:
    static constexpr const char* FileName = "store.lock";

    // Creates the folder when missing. Throws StoreUnavailable naming the folder when another process
    // holds it or the lock file cannot be made.
    explicit DataFolderLock(std::filesystem::path folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&)            = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::filesystem::path& Folder() const { return _folder; }
};

} // namespace engine
