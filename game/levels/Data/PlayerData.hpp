#pragma once
#include <string>
#include <vector>

#include "engine/storage/Json.hpp"

namespace LevelGame::Data {

// The level game's stored player record. The member names and their order are the stored format.
struct PlayerData {
    std::string              id;
    bool                     sound                 = true;
    bool                     vibration             = true;
    int                      currentLevel          = 0; // levels won
    std::string              currentLevelMode      = "Default";
    std::vector<int>         levelClustersProgress; // per world, in LevelModes order
    std::vector<int>         levelModeLoops;        // per world, in LevelModes order
    int                      currentClusterLevel   = 0;
    bool                     hasNoAds              = false;
    int                      levelCount            = 0; // levels started, retries included
    int                      softCurrency          = 0;
    bool                     alreadyRateUs         = false;
    bool                     firstRateUs           = true;
    int                      currentEquipWeapon    = 0; // a WeaponType
    std::vector<std::string> boughtWeapons;         // weapon ids, in the order bought
};
ENGINE_JSON_RECORD(PlayerData, id, sound, vibration, currentLevel, currentLevelMode, levelClustersProgress, levelModeLoops,
                   currentClusterLevel, hasNoAds, levelCount, softCurrency, alreadyRateUs, firstRateUs, currentEquipWeapon,
                   boughtWeapons)

// One line, no spaces, members in declaration order.
std::string ToJson(const PlayerData& data);

// A stored text read member by member: a member that is missing, of the wrong type or out of range keeps
// its default and is named in `resetMembers`, so one bad member costs the player nothing else.
// Throws engine::JsonError when the text is not a JSON object at all.
PlayerData FromStoredJson(const std::string& text, std::vector<std::string>& resetMembers);

} // namespace LevelGame::Data
