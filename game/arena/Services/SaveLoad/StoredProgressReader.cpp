/*
 * Turns stored text into a usable progress record in two passes. The JSON reader first fills what
 * it can and lists the members it could not read; RepairRanges then checks the values and adds its
 * own messages to the same list. The caller tells the outcomes apart by a null record, an empty
 * list of repairs or a filled one.
 */
#include "game/arena/Services/SaveLoad/StoredProgressReader.hpp"

#include <algorithm>

#include "engine/storage/Json.hpp"

namespace Services::SaveLoad {

namespace {

using ::StaticData::Weapon::WeaponTypeId;

// Relies on the weapon kinds lying between Pistol and SelfLoadingShotgun; a kind added outside
// that span would be dropped from loaded progress.
bool IsWeaponKind(WeaponTypeId id) {
    const int value = static_cast<int>(id);
    return value >= static_cast<int>(WeaponTypeId::Pistol) && value <= static_cast<int>(WeaponTypeId::SelfLoadingShotgun);
}

void RequireNotNegative(int& value, int fallback, const char* name, std::vector<std::string>& repaired) {
    if (value >= 0) return;
    // The message is built before the value is replaced, so it quotes the bad one: -2 gives
    // "DamageUpgradeLevel -2 is negative".
    repaired.push_back(std::string(name) + " " + std::to_string(value) + " is negative");
    value = fallback;
}

// Values the game indexes with must lie in range; counts only need to be whole and not negative, since
// play can raise them without bound.
void RepairRanges(Data::PlayerProgress& progress, std::vector<std::string>& repaired) {
    const Data::PlayerProgress defaults;
    RequireNotNegative(progress.MoneyCount, defaults.MoneyCount, "MoneyCount", repaired);
    RequireNotNegative(progress.DamageUpgradeLevel, defaults.DamageUpgradeLevel, "DamageUpgradeLevel", repaired);
    RequireNotNegative(progress.LosesCount, defaults.LosesCount, "LosesCount", repaired);
    if (progress.WeaponId < 0 || progress.WeaponId > static_cast<int>(WeaponTypeId::SelfLoadingShotgun)) {
        repaired.push_back("WeaponId " + std::to_string(progress.WeaponId) + " is not a position in the unlocking order");
        progress.WeaponId = defaults.WeaponId;
    }

    // Good entries are copied in their old order: Pistol, Pistol becomes Pistol with one message.
    std::vector<WeaponTypeId> unlocked;
    for (WeaponTypeId id : progress.UnlockedWeapons) {
        if (!IsWeaponKind(id)) {
            repaired.push_back("UnlockedWeapons holds " + std::to_string(static_cast<int>(id)) + ", which names no weapon");
        } else if (std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end()) {
            repaired.push_back("UnlockedWeapons holds " + ::StaticData::Weapon::ToString(id) + " twice");
        } else {
            unlocked.push_back(id);
        }
    }
    // The lobby needs a weapon to offer.
    if (unlocked.empty()) {
        // Tested after the filtering, so a list of unknown kinds only ends here too.
        repaired.push_back("UnlockedWeapons is empty; the pistol is given back");
        unlocked = defaults.UnlockedWeapons;
    }
    progress.UnlockedWeapons = std::move(unlocked);
}

} // namespace

StoredProgress ReadStoredProgress(std::string_view text) {
    StoredProgress             result;
    engine::MemberByMemberRead read;
    Data::PlayerProgress       progress;
    try {
        progress = engine::ReadRecordMemberByMember<Data::PlayerProgress>(text, read);
    } catch (const engine::JsonError& error) {
        result.WhyUnreadable = error.what();
        return result;
    }
    // An object such as {} is valid JSON, but taking it as progress would hide that nothing was
    // read.
    if (read.MembersFound == 0) {
        result.WhyUnreadable = "none of the progress record's members is there";
        return result;
    }
    for (const engine::JsonError& bad : read.BadMembers) result.RepairedMembers.push_back(bad.Path() + ": " + bad.Reason());
    RepairRanges(progress, result.RepairedMembers);
    result.Progress = std::make_shared<Data::PlayerProgress>(std::move(progress));
    return result;
}

} // namespace Services::SaveLoad
