/*
 * Keeps the weapon and bullet configs in function-local statics and loads each again once the
 * resources' generation differs from the one it was loaded under. Callers get a reference to the
 * kept copy, whose contents a reload replaces.
 */
#include "content/levels/WeaponCatalogue.hpp"

#include <cstdint>
#include <optional>

#include "content/levels/WeaponPictures.hpp"
#include "engine/core/Resources.hpp"

namespace content::levels {

using LevelGame::Configs::Weapons::BulletsDataConfig;
using LevelGame::Configs::Weapons::WeaponDataConfigs;

namespace {
template <class T>
struct Kept {
    // Empty until the first load, which forces that load even if the resources' generation is also
    // 0.
    std::optional<T> Value;
    std::uint64_t    Generation = 0;
};
} // namespace

const WeaponDataConfigs& WeaponCatalogue() {
    static Kept<WeaponDataConfigs> kept;
    if (!kept.Value || kept.Generation != engine::Resources::generation()) {
        kept.Value      = WeaponDataConfigs::Load(WeaponCataloguePath);
        kept.Generation = engine::Resources::generation();
        // Names and sizes come from the fresh configs, so a reload has to register the pictures
        // again.
        for (const auto& config : kept.Value->WeaponConfigs) RegisterWeaponPicture(config);
    }
    return *kept.Value;
}

const BulletsDataConfig& BulletSchemes() {
    static Kept<BulletsDataConfig> kept;
    if (!kept.Value || kept.Generation != engine::Resources::generation()) {
        kept.Value      = BulletsDataConfig::Load(BulletsConfigPath);
        kept.Generation = engine::Resources::generation();
    }
    return *kept.Value;
}

} // namespace content::levels
