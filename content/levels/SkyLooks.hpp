#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/storage/Json.hpp"
#include "game/levels/Configs/SkyBoxes.hpp"

namespace engine {
class Entity;
}

namespace content::levels {

// One sky of the level game as the designer tunes it: the gradient, the sun (or moon) and its glow,
// the haze, the ambient light, and whether the scenery's lamps and windows are lit under it.
struct SkyLook {
    std::string          Name;
    std::array<float, 3> Top{}, Horizon{}, Bottom{};
    float                Exponent = 0.55f;
    std::array<float, 3> Glow{};
    float                GlowSize = 0.005f;
    float                Stars    = 0.0f;
    float                FogStart = 60.0f;
    float                FogEnd   = 240.0f;
    std::array<float, 3> Ambient{0.5f, 0.5f, 0.5f};
    std::array<float, 3> SunAngles{50.0f, 30.0f, 0.0f}; // Euler angles of the light's travel
    std::array<float, 3> SunColor{1.0f, 1.0f, 1.0f};
    float                SunIntensity = 1.0f;
    bool                 LitWindows   = false;
    float                Dusk         = 0.0f; // 0 broad day .. 1 deep night: how far the scenery darkens
};
ENGINE_JSON_RECORD(SkyLook, Name, Top, Horizon, Bottom, Exponent, Glow, GlowSize, Stars, FogStart, FogEnd, Ambient, SunAngles,
                   SunColor, SunIntensity, LitWindows, Dusk)

struct SkyLooks {
    std::vector<SkyLook> Skies;
};
ENGINE_JSON_RECORD(SkyLooks, Skies)

inline constexpr const char* SkyLooksPath = "Levels/Skies";
// The entity that carries a scenery variant's sun.
inline constexpr const char* SunName = "Sun";

engine::Color ToColor(const std::array<float, 3>& rgb);

// The tuned look of a sky; throws std::out_of_range naming the sky when the asset lacks it.
const SkyLook& SkyLookOf(LevelGame::Configs::SkyBoxes sky);
// A fresh sky material (gradient, glow, stars, haze and ambient) for one sky.
std::shared_ptr<engine::SkyMaterial> CreateSkyMaterial(LevelGame::Configs::SkyBoxes sky);
// The six sky materials in the order of the SkyBoxes values, as the environment controller lists them.
std::vector<std::shared_ptr<engine::SkyMaterial>> CreateSkyBoxMaterials();
// Puts the sky's sun (a directional light) under `parent`, so a scenery variant brings its own light.
engine::Entity& AddSun(engine::Entity& parent, LevelGame::Configs::SkyBoxes sky);

} // namespace content::levels
