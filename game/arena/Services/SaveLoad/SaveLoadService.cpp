/*
 * Moves the progress record between memory and the key-value store. Saving lets the attached
 * observers write their values into the shared record and then stores it as JSON. Loading parses
 * the stored text, copies it aside when it is unreadable or had to be repaired, and returns the
 * record; it neither sets it in the progress service nor notifies the observers.
 */
#include "game/arena/Services/SaveLoad/SaveLoadService.hpp"

#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/arena/Data/DataExtensions.hpp"
#include "game/arena/Infrastructure/IApplicationStateHandler.hpp"
#include "game/arena/Services/PersistentProgress/IPersistentProgressService.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadSubject.hpp"
#include "game/arena/Services/SaveLoad/StoredProgressReader.hpp"

namespace Services::SaveLoad {

namespace {

// Keeps `text` under `key`, or under the first free "key.N" after it, so nothing kept earlier is
// overwritten; a text kept already is not kept twice. Returns the key it is under.
std::string KeepAside(engine::KeyValueStore& store, const std::string& key, const std::string& text) {
    // With "Progress.unreadable" holding another text, n = 2 tries "Progress.unreadable.2".
    for (int n = 1;; ++n) {
        const std::string candidate = n == 1 ? key : key + "." + std::to_string(n);
        const std::optional<std::string> kept = store.Get(candidate);
        // An absent key never equals the text, so this matches only a copy made before; loading
        // the same bad text again thus adds no new key.
        if (kept == text) return candidate;
        if (kept) continue;
        store.Set(candidate, text);
        return candidate;
    }
}

} // namespace

SaveLoadService::SaveLoadService(PersistentProgress::IPersistentProgressService* progressService,
                                 ISaveLoadSubject* saveLoadSubject,
                                 Infrastructure::IApplicationStateHandler& applicationStateHandler)
    : _progressService(progressService), _saveLoadSubject(saveLoadSubject) {
    applicationStateHandler.OnFocusChanged().Subscribe(this, &SaveLoadService::ApplicationFocusChanged);
    applicationStateHandler.OnPauseChanged().Subscribe(this, &SaveLoadService::ApplicationPauseChanged);
}

// The flag is ignored, so gaining focus saves as well as losing it.
void SaveLoadService::ApplicationFocusChanged(bool) { SaveProgress(); }

void SaveLoadService::ApplicationPauseChanged(bool) { SaveProgress(); }

void SaveLoadService::SaveProgress() {
    Data::PlayerProgress* progress = _progressService->Progress();
    // A notice before the progress was loaded has nothing to save, and must not overwrite what is stored.
    if (!progress) return;
    // The observers hold the current values, so they must write them before the record is turned
    // into JSON.
    _saveLoadSubject->NotifyAboutSavingProgress(*progress);
    engine::KeyValueStore::Default().Set(ProgressKey, Data::ToJson(*progress));
}

std::shared_ptr<Data::PlayerProgress> SaveLoadService::LoadProgress() {
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    const std::string      text  = store.GetString(ProgressKey);
    // An empty text counts as nothing stored, with no warning and no copy.
    if (text.empty()) return nullptr;

    StoredProgress stored = ReadStoredProgress(text);
    if (!stored.Progress) {
        const std::string kept = KeepAside(store, UnreadableProgressKey, text);
        engine::Log::Warning("[SaveLoad] The stored progress is unreadable (" + stored.WhyUnreadable +
                             "); starting with new progress. The old text is kept under \"" + kept + "\"");
        return nullptr;
    }
    if (!stored.RepairedMembers.empty()) {
        for (const std::string& repaired : stored.RepairedMembers)
            engine::Log::Warning("[SaveLoad] The stored progress member " + repaired + "; it takes its default, the rest is kept");
        // The next save replaces the text under ProgressKey, so the copy has to be made before the
        // record is handed out.
        const std::string kept = KeepAside(store, RepairedProgressKey, text);
        engine::Log::Warning("[SaveLoad] The stored progress as it was is kept under \"" + kept + "\"");
    }
    return stored.Progress;
}

} // namespace Services::SaveLoad
