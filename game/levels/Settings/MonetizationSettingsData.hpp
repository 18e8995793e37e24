#pragma once
#include <string>

#include "engine/storage/Json.hpp"

namespace LevelGame::Settings {

// The level game's monetization settings asset; GlobalSettings hands it out.
struct MonetizationSettingsData {
    std::string StoreUrl; // the app's page in the store, opened by the rate-us prompt for a high rating
};
ENGINE_JSON_RECORD(MonetizationSettingsData, StoreUrl)

inline constexpr const char* MonetizationSettingsPath = "Levels/MonetizationSettings";

} // namespace LevelGame::Settings
