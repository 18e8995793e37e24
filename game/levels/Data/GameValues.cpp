/*
 * Holds the player record in static memory and makes the changes to it. Initialize chooses the
 * storage and loads: the text goes through FromStoredJson into _playerData, and SavePlayerData
 * sends it back through ToJson. The setters change memory only; the component saves when focus is
 * lost or a pause begins. Without a storage, loading gives the defaults and saving does nothing.
 */
#include "game/levels/Data/GameValues.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/levels/Data/KeyValueSerialization.hpp"

namespace LevelGame::Data {

namespace {

constexpr std::size_t ModeCount = AllLevelModes.size();

// Money and counters never wrap round: a sum beyond the 32-bit range stays at its end.
int SaturatedSum(int value, std::int64_t change) {
    // The sum is made in 64 bits because overflow of an int is undefined: 2147483647 + 1 becomes
    // 2147483648 here and is then clamped back to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(value) + change;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

// Null for a number that is no mode or for a list too short to hold it, so callers pad the list
// first. The pointer goes into the vector and must be used before the list grows again.
int* ModeEntry(std::vector<int>& list, LevelModes mode) {
    const int index = static_cast<int>(mode);
    if (!IsLevelMode(index) || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// Only appends: a stored [3] keeps its 3 and gets zeros behind it, and a list longer than
// ModeCount keeps its extra entries.
void PadToModes(std::vector<int>& list) {
    while (list.size() < ModeCount) list.push_back(0);
}

} // namespace

void GameValues::Awake() {
    entity().world().DontDestroyOnLoad(entity());
    Initialize();
}

void GameValues::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SavePlayerData();
}

void GameValues::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) SavePlayerData();
}

void GameValues::Initialize() { Initialize(std::make_unique<KeyValueSerialization>()); }

void GameValues::Initialize(std::unique_ptr<DataSerialization> serialization) {
    _dataSerialization = std::move(serialization);
    LoadPlayerData();
    // Runs after the load, so it covers a new player and a record whose list was reset alike. A
    // record that owns any weapon is left as it is, even without "001".
    if (_playerData.boughtWeapons.empty()) AddWeapon("001");
}

void GameValues::LoadPlayerData() {
    // Resetting first means that each early return below leaves a complete default record, with
    // nothing left over from an earlier load.
    _playerData = Data::PlayerData{};
    if (!_dataSerialization) return;
    const std::string text = _dataSerialization->Load();
    if (text.empty()) return;

    std::vector<std::string> resetMembers;
    try {
        // If this throws, the assignment does not happen and the defaults set above stay in place.
        _playerData = FromStoredJson(text, resetMembers);
    } catch (const engine::JsonError& error) {
        engine::Log::Warning(std::string("[GameValues] The stored player data is unreadable (") + error.what() +
                             "); starting from the defaults. The first unreadable text is kept under \"" +
                             KeyValueSerialization::UnreadableKey + "\"");
        _dataSerialization->KeepUnreadable(text);
        return;
    }
    for (const std::string& member : resetMembers)
        engine::Log::Warning("[GameValues] The stored member " + member + " is unusable; it starts from its default");
}

void GameValues::SavePlayerData() {
    // Before Initialize there is nothing loaded, and the defaults must not overwrite what is stored.
    if (!_dataSerialization) return;
    _dataSerialization->Save(ToJson(_playerData));
}

int  GameValues::GetCurrentLevel() { return _playerData.currentLevel; }
void GameValues::IncreaseLevel() { _playerData.currentLevel = SaturatedSum(_playerData.currentLevel, 1); }

LevelModes GameValues::GetCurrentMode() {
    // A name that matches no mode is read as Default; the stored text itself is not changed.
    return ParseLevelModes(_playerData.currentLevelMode).value_or(LevelModes::Default);
}

void GameValues::SetCurrentMode(LevelModes mode) {
    // Credits one step of progress to the mode being left. It must come before the assignment,
    // since GetCurrentMode reads the name that is replaced there. Setting the mode already in use
    // counts a step as well.
    IncreaseModeProgress(GetCurrentMode());
    _playerData.currentLevelMode = std::string(LevelModesName(mode));
}

int GameValues::GetModeProgress(LevelModes mode) {
    // Even this read may lengthen the stored list, so a short one from an older record gives 0 for
    // a mode it lacks.
    CheckRange();
    const int* entry = ModeEntry(_playerData.levelClustersProgress, mode);
    return entry ? *entry : 0;
}

// The level flow reads a mode's entries before it changes them; padding here as well keeps a change
// made first from being lost.
void GameValues::IncreaseModeProgress(LevelModes mode) {
    CheckRange();
    if (int* entry = ModeEntry(_playerData.levelClustersProgress, mode)) *entry = SaturatedSum(*entry, 1);
}

void GameValues::ResetModeProgress(LevelModes mode) {
    CheckRange();
    if (int* entry = ModeEntry(_playerData.levelClustersProgress, mode)) *entry = 0;
}

int GameValues::GetModeLoop(LevelModes mode) {
    CheckLoopRange();
    const int* entry = ModeEntry(_playerData.levelModeLoops, mode);
    return entry ? *entry : 0;
}

void GameValues::IncreaseLoopMode(LevelModes mode) {
    CheckLoopRange();
    if (int* entry = ModeEntry(_playerData.levelModeLoops, mode)) *entry = SaturatedSum(*entry, 1);
}

void GameValues::CheckRange() { PadToModes(_playerData.levelClustersProgress); }
void GameValues::CheckLoopRange() { PadToModes(_playerData.levelModeLoops); }

int  GameValues::GetLevelCount() { return _playerData.levelCount; }
void GameValues::SetLevelCount(int value) { _playerData.levelCount = value; }

int  GameValues::GetCurrency() { return _playerData.softCurrency; }
void GameValues::AddCurrency(int currency) { _playerData.softCurrency = SaturatedSum(_playerData.softCurrency, currency); }

void GameValues::DecreaseCurrency(int currency) {
    if (_playerData.softCurrency < currency) return;
    // The amount is widened before it is negated, because -INT_MIN does not fit in an int. With
    // 100 in hand, a price of 30 leaves 70, while a price of 130 has already returned above.
    _playerData.softCurrency = SaturatedSum(_playerData.softCurrency, -static_cast<std::int64_t>(currency));
}

void GameValues::AddWeapon(const std::string& id) {
    auto& bought = _playerData.boughtWeapons;
    // The search keeps each id in the list once, so adding an owned weapon again changes nothing,
    // and new ids go to the end.
    if (std::find(bought.begin(), bought.end(), id) == bought.end()) bought.push_back(id);
}

void GameValues::SetCurrentEquipWeapon(const Configs::Weapons::WeaponDataConfig& weaponConfig) {
    // Only this number goes into the record. LoadPlayerData does not touch
    // CurrentEquipWeaponConfig, so after a load the full entry, a copy of the catalogue's, has to
    // be set through a call like this.
    _playerData.currentEquipWeapon = static_cast<int>(weaponConfig.WeaponType);
    CurrentEquipWeaponConfig       = weaponConfig;
}

Configs::Weapons::WeaponType GameValues::CurrentEquipWeapon() {
    // The number comes from the record without a range check and may name no kind;
    // GetWeaponDataConfigOrFirst accepts such a value.
    return static_cast<Configs::Weapons::WeaponType>(_playerData.currentEquipWeapon);
}

void GameValues::AlreadyRateUs() { _playerData.alreadyRateUs = true; }
// This flag starts true and is cleared, the reverse of alreadyRateUs, which starts false and is
// set.
void GameValues::AlreadyShowRateUs() { _playerData.firstRateUs = false; }
void GameValues::SetSoundSettings(bool active) { _playerData.sound = active; }
void GameValues::SetVibrationSettings(bool active) { _playerData.vibration = active; }

} // namespace LevelGame::Data
