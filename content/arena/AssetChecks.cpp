/*
 * Checks the game's assets before play and stops at the first bad one by throwing. It loads the
 * static data and walks through the groups, the weapon kinds and the windows, then runs the tuning
 * checks of the player, enemies, bullets and weapons, and ends with the template paths written in
 * the code. Each AssetCheck is bound to one asset's path, so a failure can name both the asset and
 * the member. Templates are looked up among the registered prefabs, so registration has to come
 * first.
 */
#include <stdexcept>
#include <string>

#include "content/arena/ArenaContent.hpp"
#include "content/arena/TuningChecks.hpp"
#include "engine/core/Resources.hpp"
#include "game/arena/Services/BulletFactory/BulletFactory.hpp"
#include "game/arena/Services/GameFactory/GameFactory.hpp"
#include "game/arena/Services/StaticData/StaticDataService.hpp"
#include "game/arena/Services/UIFactory/UIFactory.hpp"
#include "game/arena/Services/WarningMarkerFactory/MarkerFactory.hpp"
#include "game/arena/StaticData/AssetCheck.hpp"

namespace content::arena {

namespace {

using Services::StaticData::StaticDataService;
using StaticData::AssetCheck;
using StaticData::Weapon::WeaponTypeId;

// A template that is no prefab gives a blank window or a weapon that never appears.
void RequirePrefab(const AssetCheck& check, const std::string& member, const std::string& path) {
    if (!engine::Resources::HasPrefab(path)) check.Fail(member, "names \"" + path + "\", which is no prefab of the game");
}

void CheckStaticData() {
    // A local service is loaded just for the check; the references taken from it below are good
    // only while it lives.
    StaticDataService service;
    service.Load();

    const auto&      groups = service.ForGroup().Groups;
    const AssetCheck groupCheck(StaticDataService::GroupsStaticDataPath);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Gives messages an exact place, such as "Groups[2].TriggersCount".
        const std::string member = "Groups[" + std::to_string(i) + "].";
        RequirePrefab(groupCheck, member + "Template", groups[i].Template);
        // A run moves on only through trigger enemies: a group without any would end the waves there.
        groupCheck.Positive(member + "TriggersCount", groups[i].TriggersCount);
    }

    const AssetCheck weapons(StaticDataService::WeaponStaticDataPath);
    // The loop counts from 0 to the last enumerator, so the kinds must be numbered without gaps,
    // and a kind added after SelfLoadingShotgun is checked only once this bound is moved.
    for (int kind = 0; kind <= static_cast<int>(WeaponTypeId::SelfLoadingShotgun); ++kind) {
        const auto id = static_cast<WeaponTypeId>(kind);
        const std::string name = StaticData::Weapon::ToString(id);
        // The unlocking order walks through every kind.
        try {
            // Called only to see whether it throws: the bare out_of_range is turned into a failure
            // that names the folder and the weapon kind.
            service.ForWeapon(id);
        } catch (const std::out_of_range&) {
            weapons.Fail("the folder", "holds no record for " + name + "; every weapon kind needs one");
        }
        // Reached only if the record exists, since Fail throws. The second lookup is needed
        // because the first one's result is confined to the try block.
        const auto& weapon = service.ForWeapon(id);
        RequirePrefab(weapons, name + "'s Template", weapon.Template);
        RequirePrefab(weapons, name + "'s UIContainer", weapon.UIContainer);
        RequirePrefab(weapons, name + "'s UnlockingProgressBarTemplate", weapon.UnlockingProgressBarTemplate);
    }

    const AssetCheck windows(StaticDataService::WindowStaticDataPath);
    // Windows are treated more mildly than weapons: a missing config is passed over, but one that
    // exists must name a registered prefab. The bound has to follow the last enumerator here too.
    for (int id = 0; id <= static_cast<int>(Services::Windows::WindowId::ChooseAbilityPopup); ++id) {
        const auto windowId = static_cast<Services::Windows::WindowId>(id);
        try {
            RequirePrefab(windows, "the " + Services::Windows::ToString(windowId) + " window's Template",
                          service.ForWindow(windowId).Template);
        } catch (const std::out_of_range&) {
            // A window without a config fails when it is first opened, with a message naming it.
        }
    }
}

} // namespace

void CheckAssets() {
    CheckStaticData();
    CheckPlayerTuning();
    CheckEnemyTuning();
    CheckBulletTuning();
    CheckWeaponTuning();
    // These paths are constants in the code and not members of an asset, so a plain description
    // stands where the other checks pass an asset's path.
    const AssetCheck code("the game's code");
    for (const char* path : {Services::GameFactory::GameFactory::PlayerTemplatePath,
                             Services::BulletFactory::BulletFactory::BulletTemplatePath,
                             Services::UIFactory::UIFactory::UIContainerPath,
                             Services::WarningMarkerFactory::MarkerFactory::MarkerTemplatePath})
        RequirePrefab(code, "a template path", path);
}

} // namespace content::arena
