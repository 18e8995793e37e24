/*
 * Turns a sky's tuned record into what the renderer needs: a material for the sky and a
 * directional light for its sun. SkyLookOf finds the record by name in a shared asset, and both
 * CreateSkyMaterial and AddSun start from it, so the gradient, haze and light of one sky come from
 * the same record.
 */
#include "content/levels/SkyLooks.hpp"

#include <stdexcept>

#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Light.hpp"

namespace content::levels {

using LevelGame::Configs::SkyBoxes;

engine::Color ToColor(const std::array<float, 3>& rgb) { return engine::Color(rgb[0], rgb[1], rgb[2]); }

const SkyLook& SkyLookOf(SkyBoxes sky) {
    // The enum value is matched through its name, so the asset may list the skies in any order;
    // the first match wins.
    const std::string_view name = LevelGame::Configs::SkyBoxesName(sky);
    for (const SkyLook& look : engine::Resources::LoadShared<SkyLooks>(SkyLooksPath).Skies)
        if (look.Name == name) return look;
    throw std::out_of_range("The sky \"" + std::string(name) + "\" is not in \"" + SkyLooksPath + "\"");
}

std::shared_ptr<engine::SkyMaterial> CreateSkyMaterial(SkyBoxes sky) {
    const SkyLook& look     = SkyLookOf(sky);
    auto           material = engine::SkyMaterial::Create("Sky" + look.Name, ToColor(look.Top), ToColor(look.Horizon),
                                                          ToColor(look.Bottom));
    material->Exponent = look.Exponent;
    material->Glow     = ToColor(look.Glow);
    material->GlowSize = look.GlowSize;
    material->Stars    = look.Stars;
    // Haze is on just when its end lies beyond its start: the defaults 60 and 240 turn it on,
    // equal distances turn it off.
    material->Fog      = look.FogEnd > look.FogStart;
    material->FogStart = look.FogStart;
    material->FogEnd   = look.FogEnd;
    material->Ambient  = ToColor(look.Ambient);
    return material;
}

std::vector<std::shared_ptr<engine::SkyMaterial>> CreateSkyBoxMaterials() {
    std::vector<std::shared_ptr<engine::SkyMaterial>> materials;
    // Follows AllSkyBoxes, so a single sky lacking from the asset throws and no list is returned.
    for (SkyBoxes sky : LevelGame::Configs::AllSkyBoxes) materials.push_back(CreateSkyMaterial(sky));
    return materials;
}

engine::Entity& AddSun(engine::Entity& parent, SkyBoxes sky) {
    const SkyLook&  look = SkyLookOf(sky);
    engine::Entity& sun  = parent.world().CreateEntity(SunName, &parent.transform());
    sun.transform().SetEulerAngles(engine::Vector3(look.SunAngles[0], look.SunAngles[1], look.SunAngles[2]));
    auto& light = sun.AddComponent<engine::Light>();
    light.SetColor(ToColor(look.SunColor));
    light.SetIntensity(look.SunIntensity);
    return sun;
}

} // namespace content::levels
