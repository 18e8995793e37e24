/*
 * Takes an flock on a file inside the folder when constructed and holds it for as long as the
 * descriptor stays open. A process that finds the lock taken reads the holder's id from that file
 * for its error message, while one that gets the lock writes its own id there. The lock alone
 * decides who owns the folder; the text in the file does not.
 */
#include "engine/storage/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/storage/StoreUnavailable.hpp"

namespace engine {
namespace {

// Turns "4312\n" into "4312". An unreadable or empty file, or text with anything but digits, gives
// an empty string, and the message then leaves the process out.
std::string HolderOf(int descriptor) {
    char    text[32] = {};
    ssize_t read     = ::pread(descriptor, text, sizeof text - 1, 0);
    if (read <= 0) return {};
    std::string pid(text, static_cast<std::size_t>(read));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : std::string();
}

} // namespace

// An empty path means the current directory.
DataFolderLock::DataFolderLock(std::filesystem::path folder) : _folder(folder.empty() ? "." : std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    if (error || !std::filesystem::is_directory(_folder))
        throw StoreUnavailable("cannot create the data folder '" + _folder.string() + "': " +
                               (error ? error.message() : "not a directory"));

    const std::filesystem::path file = _folder / FileName;
    // Close-on-exec: a program the game starts (a browser for a link) must not inherit the lock.
    _descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_descriptor < 0)
        throw StoreUnavailable("cannot use the data folder '" + _folder.string() + "': cannot open its lock file: " +
                               std::strerror(errno));
    // LOCK_NB makes a taken lock fail at once instead of waiting for the holder to exit.
    if (::flock(_descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because the read and close below can overwrite errno.
        const int         reason = errno;
        const std::string holder = HolderOf(_descriptor);
        ::close(_descriptor);
        // The destructor does not run when the constructor throws, so the descriptor is closed
        // here.
        _descriptor = -1;
        if (reason == EWOULDBLOCK)
            throw StoreUnavailable("the data folder '" + _folder.string() + "' is in use by another running game" +
                                   (holder.empty() ? std::string() : " (process " + holder + ")") +
                                   "; close it first, or give this one another folder with --data-dir");
        throw StoreUnavailable("cannot lock the data folder '" + _folder.string() + "': " + std::strerror(reason));
    }
    // Only a hint for the message above: a full disk must not keep the game from starting here.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or writing "99\n" over "12345\n" would leave "99\n45\n", which HolderOf
    // rejects.
    if (::ftruncate(_descriptor, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(_descriptor, pid.data(), pid.size(), 0);
    }
}

DataFolderLock::~DataFolderLock() {
    if (_descriptor >= 0) ::close(_descriptor); // closing drops the lock
}

} // namespace engine
