/*
 * Loads the weapon catalogue from JSON and finds entries in it by weapon kind. Load checks each
 * entry by itself through ReadEntry, then the rules that span entries: unique ids, unlock levels
 * that do not fall, and a first weapon at level 0. The lookups return pointers into WeaponConfigs,
 * so adding or removing entries can leave them dangling.
 */
#include "game/levels/Configs/Weapons/WeaponDataConfigs.hpp"

#include <climits>
#include <set>

#include "engine/core/Log.hpp"
#include "game/levels/Configs/Weapons/AssetReading.hpp"

namespace LevelGame::Configs::Weapons {

// A linear scan in which the earlier of two entries of one kind wins: Load rejects a repeated id,
// but not a repeated kind.
const WeaponDataConfig* WeaponDataConfigs::GetWeaponDataConfig(WeaponType type) const {
    for (const WeaponDataConfig& config : WeaponConfigs)
        if (config.WeaponType == type) return &config;
    return nullptr;
}

const WeaponDataConfig* WeaponDataConfigs::GetWeaponDataConfigOrFirst(WeaponType type) const {
    if (const WeaponDataConfig* config = GetWeaponDataConfig(type)) return config;
    if (WeaponConfigs.empty()) return nullptr;
    const int        value = static_cast<int>(type);
    // The stored number is checked before it is named: 3 is logged as "3 (Sniper)", 42 as "42 (no
    // weapon kind)".
    const std::string kind = IsWeaponType(value) ? std::string(WeaponTypeName(type)) : "no weapon kind";
    engine::Log::Warning("[WeaponDataConfigs] The equipped weapon " + std::to_string(value) + " (" + kind +
                         ") has no catalogue entry; equipping \"" + WeaponConfigs.front().id + "\" instead");
    return &WeaponConfigs.front();
}

namespace {

using namespace AssetReading;

WeaponDataConfig ReadEntry(const std::string& asset, const Json& entry, const std::string& where) {
    WeaponDataConfig config;
    config.id             = RequireText(asset, entry, where, "id");
    // The upper bound is 10 - 1 = 9, so the cast lands on a named kind. This holds as long as the
    // kinds are numbered from 0 without gaps.
    config.WeaponType     = static_cast<WeaponType>(
        RequireInteger(asset, entry, where, "WeaponType", 0, static_cast<int>(AllWeaponTypes.size()) - 1));
    config.WeaponTemplate = RequireText(asset, entry, where, "WeaponTemplate");
    config.unlockLevel    = RequireInteger(asset, entry, where, "unlockLevel", 0, INT_MAX);
    config.cost           = RequireInteger(asset, entry, where, "cost", 0, INT_MAX);

    const Json&       image      = Require(asset, entry, where, "weaponImage");
    // The longer path lets a fault name the nested member, as in
    // WeaponConfigs[2].weaponImage.Width.
    const std::string imageWhere = where + ".weaponImage";
    config.weaponImage.Name      = RequireText(asset, image, imageWhere, "Name");
    const int         width      = RequireInteger(asset, image, imageWhere, "Width", 1, 4096);
    const int         height     = RequireInteger(asset, image, imageWhere, "Height", 1, 4096);
    config.weaponImage.Size      = engine::Vector2(static_cast<float>(width), static_cast<float>(height));
    return config;
}

} // namespace

WeaponDataConfigs WeaponDataConfigs::Load(const std::string& assetPath) {
    const Json  json    = ParseObject(assetPath);
    const Json& entries = Require(assetPath, json, "", "WeaponConfigs");
    if (!entries.is_array()) Fail(assetPath, "WeaponConfigs", "is not an array");
    // The front() call after the loop also relies on there being at least one entry.
    if (entries.empty()) Fail(assetPath, "WeaponConfigs", "is empty: a new player is given its first weapon");

    WeaponDataConfigs     catalogue;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string where  = "WeaponConfigs[" + std::to_string(i) + "]";
        WeaponDataConfig  config = ReadEntry(assetPath, entries[i], where);
        // insert() reports false in `second` when the id is already in the set. Ids are what the
        // bought-weapons list stores, so two weapons sharing one could not be told apart there.
        if (!ids.insert(config.id).second) Fail(assetPath, where + ".id", "\"" + config.id + "\" occurs twice");
        // The win screen walks the catalogue in order to find the next weapon to unlock.
        if (i > 0 && config.unlockLevel < catalogue.WeaponConfigs.back().unlockLevel)
            Fail(assetPath, where + ".unlockLevel", "is below the unlock level of the weapon before it");
        // The move comes after the checks, which still read config. In the next round back() is
        // this entry, the one the next unlock level is compared with.
        catalogue.WeaponConfigs.push_back(std::move(config));
    }
    // The win screen measures progress from the weapon before the next one, and a new player owns the first.
    if (catalogue.WeaponConfigs.front().unlockLevel != 0) Fail(assetPath, "WeaponConfigs[0].unlockLevel", "must be 0");
    return catalogue;
}

} // namespace LevelGame::Configs::Weapons
