// Any text stored under the progress key, read the way the game reads it at start-up. The game either
// gets a usable record, repaired member by member (the text as it was kept aside), or nothing (and then
// starts as at a first launch, keeping the bad text aside); a record it accepts must save and read back
// unchanged, with nothing left to repair.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "fuzz/FuzzCheck.hpp"
#include "game/arena/Data/DataExtensions.hpp"
#include "game/arena/Infrastructure/IApplicationStateHandler.hpp"
#include "game/arena/Services/PersistentProgress/PersistentProgressService.hpp"
#include "game/arena/Services/SaveLoad/SaveLoadService.hpp"
#include "game/arena/Services/SaveLoad/SaveLoadSubject.hpp"
#include "game/arena/Services/SaveLoad/StoredProgressReader.hpp"

namespace {

using Services::SaveLoad::SaveLoadService;

// No platform here: the events exist only because the service subscribes to them.
class SilentApplication final : public Infrastructure::IApplicationStateHandler {
    engine::Event<bool> _onFocusChanged;
    engine::Event<bool> _onPauseChanged;

public:
    engine::Event<bool>& OnFocusChanged() override { return _onFocusChanged; }
    engine::Event<bool>& OnPauseChanged() override { return _onPauseChanged; }
};

// A store of its own in a fresh folder, in memory-backed /dev/shm where there is one: each input
// costs two or three writes.
std::filesystem::path FreshStoreFolder() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm"
                                                                                   : std::filesystem::temp_directory_path();
    std::string pattern = (base / "fuzz_progress.XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("fuzz_progress: mkdtemp");
        std::exit(1);
    }
    return pattern;
}

struct Harness {
    std::filesystem::path                                 Folder = FreshStoreFolder();
    SilentApplication                                     Application;
    Services::PersistentProgress::PersistentProgressService Progress;
    Services::SaveLoad::SaveLoadSubject                   Subject;
    SaveLoadService                                       SaveLoad{&Progress, &Subject, Application};

    Harness() {
        engine::Log::SetConsoleEnabled(false);
        engine::KeyValueStore::OpenDefault(Folder);
    }
    ~Harness() {
        engine::KeyValueStore::CloseDefault();
        std::error_code error;
        std::filesystem::remove_all(Folder, error);
    }
};

Harness& TheHarness() {
    static Harness harness;
    return harness;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness&               harness = TheHarness();
    engine::KeyValueStore& store   = engine::KeyValueStore::Default();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    engine::Log::ClearCaptured();
    store.Delete(SaveLoadService::UnreadableProgressKey);
    store.Delete(SaveLoadService::RepairedProgressKey);
    store.Set(SaveLoadService::ProgressKey, text);

    std::shared_ptr<Data::PlayerProgress> progress = harness.SaveLoad.LoadProgress();
    if (!progress) {
        if (text.empty()) return 0; // nothing stored yet: a first launch
        fuzz::Require(store.GetString(SaveLoadService::UnreadableProgressKey) == text,
                      "an unreadable record is kept aside byte for byte");
        fuzz::Require(engine::Log::Contains("stored progress is unreadable"), "an unreadable record is reported");
        return 0;
    }

    if (engine::Log::Contains("[SaveLoad] The stored progress member "))
        fuzz::Require(store.GetString(SaveLoadService::RepairedProgressKey) == text,
                      "a repaired record's text is kept aside byte for byte");
    const std::string accepted = Data::ToJson(*progress);
    harness.Progress.SetProgress(progress);
    harness.SaveLoad.SaveProgress();
    fuzz::Require(store.GetString(SaveLoadService::ProgressKey) == accepted, "saving stores the record as it is");
    std::shared_ptr<Data::PlayerProgress> again = harness.SaveLoad.LoadProgress();
    fuzz::Require(again != nullptr, "a saved record reads back");
    fuzz::Require(Data::ToJson(*again) == accepted, "a saved record reads back unchanged");
    fuzz::Require(Services::SaveLoad::ReadStoredProgress(accepted).RepairedMembers.empty(),
                  "what the game saves needs no repair");
    harness.Progress.SetProgress(nullptr);
    return 0;
}
