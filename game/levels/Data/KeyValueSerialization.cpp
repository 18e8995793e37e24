/*
 * Keeps the player record as text under one key of the default store, and an unreadable text under
 * a second key. Load returns empty text for an absent key, which GameValues takes as a start from
 * the defaults.
 */
#include "game/levels/Data/KeyValueSerialization.hpp"

#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace LevelGame::Data {

void KeyValueSerialization::Save(const std::string& json) { engine::KeyValueStore::Default().Set(KeyToData, json); }

std::string KeyValueSerialization::Load() {
    if (auto text = engine::KeyValueStore::Default().Get(KeyToData)) return *text;
    engine::Log::Warning(std::string("No data stored under the key ") + KeyToData);
    return {};
}

void KeyValueSerialization::KeepUnreadable(const std::string& text) {
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    // Nothing in this class clears the key, so once it is filled, later calls end here with a
    // warning.
    if (store.Has(UnreadableKey)) {
        engine::Log::Warning(std::string("[KeyValueSerialization] An unreadable text is already kept under \"") + UnreadableKey +
                             "\"; this later one is not kept");
        return;
    }
    store.Set(UnreadableKey, text);
}

} // namespace LevelGame::Data
