/*
 * Turns the "Configs" array of a JSON asset into bullet colour schemes, in asset order. Loading
 * stops at the first bad entry, so a caller gets either the full list or an exception, not a
 * partial one.
 */
#include "game/levels/Configs/Weapons/BulletsDataConfig.hpp"

#include <stdexcept>

#include "game/levels/Configs/Weapons/AssetReading.hpp"

namespace LevelGame::Configs::Weapons {

using namespace AssetReading;

BulletsDataConfig BulletsDataConfig::Load(const std::string& assetPath) {
    const Json  json    = ParseObject(assetPath);
    const Json& entries = Require(assetPath, json, "", "Configs");
    if (!entries.is_array()) Fail(assetPath, "Configs", "is not an array");

    BulletsDataConfig schemes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string where = "Configs[" + std::to_string(i) + "]";
        BulletConfig      config;
        config.Tag = RequireText(assetPath, entries[i], where, "Tag");
        try {
            config.Color = engine::Color::FromHex(RequireText(assetPath, entries[i], where, "Color"));
        } catch (const std::invalid_argument& e) {
            // A message that already opens this way goes on unchanged, so the asset is not named
            // twice. Any other goes to Fail with a path such as Configs[2].Color.
            if (std::string(e.what()).starts_with("Asset \"")) throw;
            Fail(assetPath, where + ".Color", e.what());
        }
        config.BulletMaterial = engine::Material::Create(config.Color, "Bullet" + config.Tag);
        config.BulletMaterial->SetEmission(config.Color * 0.6f);
        config.BulletMaterial->SetUnlit(true);
        // Both effect paths may be empty text, unlike Tag and Color, but the members themselves
        // must be present.
        config.HitVFX      = RequireText(assetPath, entries[i], where, "HitVFX", true);
        config.WallsHitVFX = RequireText(assetPath, entries[i], where, "WallsHitVFX", true);
        schemes.Configs.push_back(std::move(config));
    }
    return schemes;
}

} // namespace LevelGame::Configs::Weapons
