/*
 * Reads members out of JSON assets and turns a missing or unfit one into an exception that names
 * the asset and the member. ParseObject yields the root; Require finds a member, and the text and
 * integer readers build on it with their own checks. Those checks end in Fail, which throws, so
 * the code after them relies on the value having passed.
 */
#include "game/levels/Configs/Weapons/AssetReading.hpp"

#include <cstdint>
#include <stdexcept>

#include "engine/core/Resources.hpp"

namespace LevelGame::Configs::Weapons::AssetReading {

namespace {
// A where of "a.b" and a name of "c" give "a.b.c"; at the root, where is empty and the name stands
// alone.
std::string Path(const std::string& where, const char* name) { return where.empty() ? name : where + "." + name; }
} // namespace

void Fail(const std::string& assetPath, const std::string& member, const std::string& reason) {
    throw std::invalid_argument("Asset \"" + assetPath + "\": " + (member.empty() ? "" : member + " ") + reason);
}

Json ParseObject(const std::string& assetPath) {
    Json json;
    try {
        // Just the JSON library's exceptions are turned into Fail; one of another type from
        // LoadText passes through as it is.
        json = Json::parse(engine::Resources::LoadText(assetPath));
    } catch (const nlohmann::json::exception& e) {
        Fail(assetPath, "", std::string("is not JSON (") + e.what() + ")");
    }
    if (!json.is_object()) Fail(assetPath, "", "is not a JSON object");
    return json;
}

// The result refers into object, so object has to outlive it.
const Json& Require(const std::string& assetPath, const Json& object, const std::string& where, const char* name) {
    if (!object.is_object()) Fail(assetPath, where, "is not an object");
    auto member = object.find(name);
    if (member == object.end()) Fail(assetPath, Path(where, name), "is missing");
    return *member;
}

std::string RequireText(const std::string& assetPath, const Json& object, const std::string& where, const char* name,
                        bool allowEmpty) {
    const Json& value = Require(assetPath, object, where, name);
    if (!value.is_string()) Fail(assetPath, Path(where, name), "is not a string");
    std::string text = value.get<std::string>();
    if (text.empty() && !allowEmpty) Fail(assetPath, Path(where, name), "is empty");
    return text;
}

int RequireInteger(const std::string& assetPath, const Json& object, const std::string& where, const char* name, int min,
                   int max) {
    const Json& value = Require(assetPath, object, where, name);
    if (!value.is_number_integer()) Fail(assetPath, Path(where, name), "is not an integer");
    const bool     isUnsigned = value.is_number_unsigned();
    // An unsigned value beyond the signed range is cut to INT64_MAX first, since a plain cast
    // would turn it negative; it then fails the check against max.
    const auto     number     = isUnsigned ? static_cast<std::int64_t>(std::min<std::uint64_t>(value.get<std::uint64_t>(), INT64_MAX))
                                           : value.get<std::int64_t>();
    if (number < min || number > max)
        Fail(assetPath, Path(where, name),
             std::to_string(number) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    // The range check has put number within int bounds, so the cast loses nothing.
    return static_cast<int>(number);
}

} // namespace LevelGame::Configs::Weapons::AssetReading
