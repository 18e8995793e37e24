// Any text in place of one configuration asset at a time, loaded by the static data service as the
// game loads it at start-up. A bad asset must fail with an error that names it; an accepted one must
// answer every lookup (or name the missing key) and write back to the same record.
#include "content/AssetsDir.hpp"
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Resources.hpp"
#include "engine/storage/Json.hpp"
#include "fuzz/FuzzCheck.hpp"
#include "game/arena/Services/StaticData/StaticDataService.hpp"

namespace {

using Services::StaticData::StaticDataService;
using StaticData::Weapon::WeaponStaticData;
using StaticData::Weapon::WeaponTypeId;
using Services::Windows::WindowId;

constexpr const char* WeaponSlot = "StaticData/Weapons/Pistol";

// The shipped assets, read once and then served from memory: the asset root points nowhere, so every
// load sees exactly these texts plus the one under test.
std::map<std::string, std::string> ReadShippedAssets() {
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    std::map<std::string, std::string> texts;
    for (const char* path : {StaticDataService::GroupsStaticDataPath, StaticDataService::GroupsSpawnerStaticDataPath,
                             StaticDataService::WindowStaticDataPath})
        texts[path] = engine::Resources::LoadText(path);
    for (const std::string& path : engine::Resources::ListAssets(StaticDataService::WeaponStaticDataPath))
        texts[path] = engine::Resources::LoadText(path);
    fuzz::Require(texts.count(WeaponSlot) == 1, "the pistol's asset is shipped");
    engine::Resources::SetAssetRoot("/nonexistent/fuzz_assets");
    for (const auto& [path, text] : texts) engine::Resources::RegisterText(path, text);
    return texts;
}

const std::map<std::string, std::string>& ShippedAssets() {
    static const std::map<std::string, std::string> texts = ReadShippedAssets();
    return texts;
}

template <class Record>
void RequireRoundTrip(const Record& record) {
    const std::string written = engine::ToJsonText(record);
    fuzz::Require(engine::ToJsonText(engine::FromJsonText<Record>(written)) == written,
                  "an accepted record writes back to text that reads as the same record");
}

// Lookups of a key the assets lack may throw out_of_range, nothing else.
template <class Lookup>
void RequireAnswer(Lookup lookup) {
    try {
        lookup();
    } catch (const std::out_of_range& error) {
        fuzz::Require(std::string_view(error.what()).find("not found") != std::string_view::npos,
                      "a missing key is named");
    }
}

void ProbeLoaded(const StaticDataService& service, std::string_view slot) {
    for (int kind = 0; kind <= static_cast<int>(WeaponTypeId::SelfLoadingShotgun); ++kind)
        RequireAnswer([&] { RequireRoundTrip(service.ForWeapon(static_cast<WeaponTypeId>(kind))); });
    for (int id = 0; id <= static_cast<int>(WindowId::ChooseAbilityPopup); ++id)
        RequireAnswer([&] { RequireRoundTrip(service.ForWindow(static_cast<WindowId>(id))); });
    RequireRoundTrip(service.ForGroup());
    RequireRoundTrip(service.ForGroupsSpawner());
    if (slot == WeaponSlot) {
        // Whatever kind the replaced asset claims, the service must hold it under that kind.
        const WeaponStaticData weapon = engine::Resources::Load<WeaponStaticData>(WeaponSlot);
        fuzz::Require(engine::ToJsonText(service.ForWeapon(weapon.WeaponTypeId)) == engine::ToJsonText(weapon),
                      "a loaded weapon is found under its own kind");
    }
}

void LoadWithReplacedAsset(const std::string& slot, std::string_view text) {
    engine::Resources::RegisterText(slot, std::string(text));
    StaticDataService service;
    try {
        service.Load();
    } catch (const std::exception& error) {
        // A clear error points at the asset (or at its folder, for a kind that occurs twice).
        const std::string_view message = error.what();
        fuzz::Require(message.find("StaticData/") != std::string_view::npos, "a bad asset's error names the asset", message);
        engine::Resources::RegisterText(slot, ShippedAssets().at(slot));
        return;
    }
    ProbeLoaded(service, slot);
    engine::Resources::RegisterText(slot, ShippedAssets().at(slot));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ShippedAssets();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const std::array<std::string, 4> slots = {StaticDataService::GroupsStaticDataPath,
                                                     StaticDataService::GroupsSpawnerStaticDataPath, WeaponSlot,
                                                     StaticDataService::WindowStaticDataPath};
    for (const std::string& slot : slots) LoadWithReplacedAsset(slot, text);
    return 0;
}
