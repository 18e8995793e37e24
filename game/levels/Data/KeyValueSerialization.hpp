#pragma once
#include "game/levels/Data/DataSerialization.hpp"

namespace LevelGame::Data {

// The player record as one value of the engine's default key-value store.
class KeyValueSerialization : public DataSerialization {
public:
    static constexpr const char* KeyToData       = "6670108972";
    static constexpr const char* UnreadableKey   = "6670108972.unreadable";

    void        Save(const std::string& json) override;
    std::string Load() override;
    // The first unreadable text is the one closest to the player's real progress: a later one never replaces it.
    void        KeepUnreadable(const std::string& text) override;
};

} // namespace LevelGame::Data
