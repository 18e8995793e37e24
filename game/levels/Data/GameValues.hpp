#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/levels/Configs/Weapons/WeaponDataConfig.hpp"
#include "game/levels/Data/DataSerialization.hpp"
#include "game/levels/Data/PlayerData.hpp"
#include "game/levels/LevelModes.hpp"

namespace LevelGame::Data {

// Holder of the level game's player record, one per process: every part of the level game reads and
// changes the record through these statics. The component loads the record when it is created and
// stores it when the application loses focus or is paused.
class GameValues : public engine::Component {
    static inline Data::PlayerData _playerData;

public:
    // The equipped weapon's catalogue entry; set together with the stored kind, not stored itself.
    static inline std::optional<Configs::Weapons::WeaponDataConfig> CurrentEquipWeaponConfig;
    // Money from head shots in the level being played; the win screen pays it and resets it. Not stored.
    static inline int HedshootCurrency = 0;

private:
    static inline std::unique_ptr<DataSerialization> _dataSerialization;

protected:
    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool pauseStatus) override;

public:
    static const Data::PlayerData& PlayerData() { return _playerData; }

    // Loads the record through `serialization`; the first weapon is always owned.
    static void Initialize(std::unique_ptr<DataSerialization> serialization);
    static void Initialize(); // over the device's key-value store

    static void LoadPlayerData();
    static void SavePlayerData();

    static int  GetCurrentLevel();
    static void IncreaseLevel();

    static LevelModes GetCurrentMode();
    static void       SetCurrentMode(LevelModes mode);
    static int        GetModeProgress(LevelModes mode);
    static void       IncreaseModeProgress(LevelModes mode);
    static void       ResetModeProgress(LevelModes mode);
    static int        GetModeLoop(LevelModes mode);
    static void       IncreaseLoopMode(LevelModes mode);

    static int  GetLevelCount();
    static void SetLevelCount(int value);

    static int  GetCurrency();
    static void AddCurrency(int currency);
    static void DecreaseCurrency(int currency); // refused, silently, when there is too little

    static void AddWeapon(const std::string& id);
    static void SetCurrentEquipWeapon(const Configs::Weapons::WeaponDataConfig& weaponConfig);

    static void AlreadyRateUs();
    static void AlreadyShowRateUs();
    static void SetSoundSettings(bool active);
    static void SetVibrationSettings(bool active);

    static bool                            Sound() { return _playerData.sound; }
    static bool                            Vibration() { return _playerData.vibration; }
    static Configs::Weapons::WeaponType    CurrentEquipWeapon();
    static const std::vector<std::string>& BoughtWeapons() { return _playerData.boughtWeapons; }
    static bool                            RateUs() { return _playerData.alreadyRateUs; }
    static bool                            FirstRateUs() { return _playerData.firstRateUs; }

private:
    static void CheckRange();
    static void CheckLoopRange();
};

} // namespace LevelGame::Data
