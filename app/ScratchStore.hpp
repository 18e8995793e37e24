#pragma once
#include <filesystem>

namespace app {

// A default key-value store in a fresh temporary folder, removed again afterwards: benchmarks and the
// stress scene must not read or change a player's progress.
class ScratchStore {
    std::filesystem::path _folder;

public:
    ScratchStore();
    ~ScratchStore();
    ScratchStore(const ScratchStore&)            = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    const std::filesystem::path& folder() const { return _folder; }
};

} // namespace app
