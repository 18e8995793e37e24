/*
 * Opens the default key-value store in a temporary folder named from the process id and a running
 * count, then closes and deletes it on destruction.
 */
#include "app/ScratchStore.hpp"

#include <string>

#include <unistd.h>

#include "engine/storage/KeyValueStore.hpp"

namespace app {

ScratchStore::ScratchStore() {
    static int made = 0;
    _folder = std::filesystem::temp_directory_path() /
              ("arena-scratch-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    std::filesystem::create_directories(_folder);
    engine::KeyValueStore::OpenDefault(_folder);
}

ScratchStore::~ScratchStore() {
    engine::KeyValueStore::CloseDefault();
    // Passing an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

} // namespace app
