// Any text stored as the level game's player record, read the way the game reads it at start-up. The
// reader either repairs the record member by member or refuses the text (then the game starts from the
// defaults and keeps the text aside); a record it accepts writes back to text that reads as the same
// record with nothing to repair, and so does the record after a level's worth of play.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/storage/JsonError.hpp"
#include "fuzz/FuzzCheck.hpp"
#include "game/levels/Data/DataSerialization.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/Data/PlayerData.hpp"
#include "game/levels/LevelModes.hpp"

namespace {

using LevelGame::Data::GameValues;
using LevelGame::Data::PlayerData;

// The device's storage stand-in: one value, and the text set aside when it was unreadable.
class MemorySerialization final : public LevelGame::Data::DataSerialization {
public:
    std::string&                Stored;
    std::optional<std::string>& KeptAside;

    MemorySerialization(std::string& stored, std::optional<std::string>& keptAside) : Stored(stored), KeptAside(keptAside) {}

    void        Save(const std::string& json) override { Stored = json; }
    std::string Load() override { return Stored; }
    void        KeepUnreadable(const std::string& text) override {
        if (!KeptAside) KeptAside = text;
    }
};

std::optional<PlayerData> Read(const std::string& text, std::vector<std::string>& resetMembers) {
    try {
        return LevelGame::Data::FromStoredJson(text, resetMembers);
    } catch (const engine::JsonError&) {
        return std::nullopt;
    }
}

void RequireReadsBackClean(const std::string& written, std::string_view what) {
    std::vector<std::string>  resetMembers;
    std::optional<PlayerData> again = Read(written, resetMembers);
    fuzz::Require(again.has_value(), what, written);
    fuzz::Require(resetMembers.empty(), "what the game writes needs no repair", written);
    fuzz::Require(LevelGame::Data::ToJson(*again) == written, what, written);
}

// One level of play, with the counters at their ends as often as the input puts them there.
void Play() {
    for (LevelModes mode : AllLevelModes) {
        GameValues::GetModeProgress(mode);
        GameValues::GetModeLoop(mode);
    }
    const LevelModes current = GameValues::GetCurrentMode();
    GameValues::SetLevelCount(GameValues::GetLevelCount() == INT_MAX ? INT_MAX : GameValues::GetLevelCount() + 1);
    GameValues::IncreaseLevel();
    GameValues::IncreaseLoopMode(current);
    GameValues::SetCurrentMode(AllLevelModes[(static_cast<std::size_t>(current) + 1) % AllLevelModes.size()]);
    GameValues::AddCurrency(INT_MAX);
    GameValues::DecreaseCurrency(GameValues::GetCurrency());
    GameValues::AddCurrency(75);
    GameValues::AddWeapon("002");
    GameValues::CurrentEquipWeapon();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    engine::Log::ClearCaptured();
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::vector<std::string>  resetMembers;
    std::optional<PlayerData> record = Read(text, resetMembers);
    if (record) RequireReadsBackClean(LevelGame::Data::ToJson(*record), "an accepted record reads back unchanged");

    // The same text through the game's own start-up path.
    // The game keeps its storage for the whole process, so these outlive every input.
    static std::string                stored;
    static std::optional<std::string> keptAside;
    stored = text;
    keptAside.reset();
    GameValues::Initialize(std::make_unique<MemorySerialization>(stored, keptAside));
    fuzz::Require(stored == text, "loading writes nothing");
    if (!record) {
        fuzz::Require(text.empty() || keptAside == text, "an unreadable record is kept aside byte for byte");
        fuzz::Require(text.empty() || engine::Log::Contains("The stored player data is unreadable"),
                      "an unreadable record is reported");
        record = PlayerData{};
    } else {
        fuzz::Require(!keptAside, "a readable record is not set aside");
        fuzz::Require(resetMembers.empty() || engine::Log::Contains("is unusable; it starts from its default"),
                      "a repaired member is reported");
    }
    if (record->boughtWeapons.empty()) record->boughtWeapons.push_back("001");
    fuzz::Require(LevelGame::Data::ToJson(GameValues::PlayerData()) == LevelGame::Data::ToJson(*record),
                  "the game starts with the record as read, owning the first weapon");

    GameValues::SavePlayerData();
    RequireReadsBackClean(stored, "a saved record reads back unchanged");
    Play();
    GameValues::SavePlayerData();
    RequireReadsBackClean(stored, "a record saved after play reads back unchanged");
    return 0;
}
