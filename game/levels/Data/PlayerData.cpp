/*
 * Converts the player record to and from its stored JSON text. Writing handles the record as a
 * whole, while reading goes member by member, so that a value replaces its default only after a
 * type check and, for some members, a check of its range. Rejected members are collected in
 * resetMembers for the caller to report.
 */
#include "game/levels/Data/PlayerData.hpp"

#include <algorithm>

#include "game/levels/LevelModes.hpp"

namespace LevelGame::Data {

std::string ToJson(const PlayerData& data) { return engine::ToJsonText(data); }

namespace {

using Json = nlohmann::ordered_json;

bool NotNegative(int value) { return value >= 0; }
// all_of is true for an empty list, so a record with no entries yet passes.
bool NoNegativeEntry(const std::vector<int>& values) { return std::all_of(values.begin(), values.end(), NotNegative); }
// Stops a mode name this build does not know from entering the record; "Default" stays instead.
bool NamesAMode(const std::string& name) { return ParseLevelModes(name).has_value(); }

// Reads `name` into `out` when it is present, of the right type and `usable`; otherwise `out` keeps its
// default and the member is reported (a missing member is not a fault: older records lack nothing yet,
// but a record may be written by a later version).
template <class T, class Usable>
void ReadMember(const Json& object, const char* name, T& out, std::vector<std::string>& resetMembers, Usable usable) {
    auto member = object.find(name);
    if (member == object.end()) return;
    // Reading goes into a copy, because a failure partway through a list could otherwise leave
    // `out` half filled.
    T value = out;
    try {
        engine::json_detail::ReadValue(*member, value);
    } catch (const engine::JsonError& error) {
        resetMembers.push_back(std::string(name) + " (" + error.Reason() + ")");
        return;
    }
    if (!usable(value)) {
        // dump() puts the rejected value into the report: a softCurrency of -5 gives "softCurrency
        // (-5 is out of range)".
        resetMembers.push_back(std::string(name) + " (" + member->dump() + " is out of range)");
        return;
    }
    out = std::move(value);
}

// For members where any value of the right type will do: the test passed on accepts everything, so
// only a wrong type is reported.
template <class T>
void ReadMember(const Json& object, const char* name, T& out, std::vector<std::string>& resetMembers) {
    ReadMember(object, name, out, resetMembers, [](const T&) { return true; });
}

} // namespace

PlayerData FromStoredJson(const std::string& text, std::vector<std::string>& resetMembers) {
    const Json json = engine::json_detail::Parse(text);
    // Text can be valid JSON and still fail here: [1,2] is an array, which has no members to look
    // up by name.
    if (!json.is_object()) throw engine::JsonError("", std::string("a JSON object was expected, not ") + json.type_name());

    PlayerData data;
    auto&      r = resetMembers;
    ReadMember(json, "id", data.id, r);
    ReadMember(json, "sound", data.sound, r);
    ReadMember(json, "vibration", data.vibration, r);
    ReadMember(json, "currentLevel", data.currentLevel, r, NotNegative);
    ReadMember(json, "currentLevelMode", data.currentLevelMode, r, NamesAMode);
    ReadMember(json, "levelClustersProgress", data.levelClustersProgress, r, NoNegativeEntry);
    ReadMember(json, "levelModeLoops", data.levelModeLoops, r, NoNegativeEntry);
    ReadMember(json, "currentClusterLevel", data.currentClusterLevel, r, NotNegative);
    ReadMember(json, "hasNoAds", data.hasNoAds, r);
    ReadMember(json, "levelCount", data.levelCount, r, NotNegative);
    ReadMember(json, "softCurrency", data.softCurrency, r, NotNegative);
    ReadMember(json, "alreadyRateUs", data.alreadyRateUs, r);
    ReadMember(json, "firstRateUs", data.firstRateUs, r);
    // No range is checked here, so an unknown weapon number survives loading and is left to the
    // catalogue lookup to replace.
    ReadMember(json, "currentEquipWeapon", data.currentEquipWeapon, r);
    ReadMember(json, "boughtWeapons", data.boughtWeapons, r);
    return data;
}

} // namespace LevelGame::Data
