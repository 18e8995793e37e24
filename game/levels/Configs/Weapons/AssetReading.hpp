// Reading of the weapon configuration assets: every fault names the asset and the member.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace LevelGame::Configs::Weapons::AssetReading {

using Json = nlohmann::ordered_json;

// The parsed asset, which must be a JSON object.
Json ParseObject(const std::string& assetPath);

[[noreturn]] void Fail(const std::string& assetPath, const std::string& member, const std::string& reason);

// The member `name` of `object`, which must be present; `where` is the object's own path ("WeaponConfigs[2]").
const Json& Require(const std::string& assetPath, const Json& object, const std::string& where, const char* name);
std::string RequireText(const std::string& assetPath, const Json& object, const std::string& where, const char* name,
                        bool allowEmpty = false);
int RequireInteger(const std::string& assetPath, const Json& object, const std::string& where, const char* name, int min,
                   int max);

} // namespace LevelGame::Configs::Weapons::AssetReading
