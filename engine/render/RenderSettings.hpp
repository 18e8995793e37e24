#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// A sky drawn behind everything: a vertical gradient from the horizon up to the zenith, and from the
// horizon down to the nadir. Scenes swap the whole material to change the sky.
struct SkyMaterial {
    std::string Name;
    Color       Top     = Color(0.32f, 0.55f, 0.86f, 1.0f);
    Color       Horizon = Color(0.78f, 0.86f, 0.95f, 1.0f);
    Color       Bottom  = Color(0.45f, 0.45f, 0.48f, 1.0f);
    float       Exponent = 0.6f; // below 1 the top colour reaches down towards the horizon; above 1 it stays high
    // A glow around the sun's direction (black: none), a field of stars (0: none, 1: dense), and a
    // haze of the horizon colour over distant meshes between FogStart and FogEnd.
    Color                Glow      = Color::black;
    float                GlowSize  = 0.08f; // radius of the bright core, as 1 - cos(angle)
    float                Stars     = 0.0f;
    bool                 Fog       = false;
    float                FogStart  = 40.0f;
    float                FogEnd    = 160.0f;
    // Set: the scene's ambient light while this sky is shown, as when ambient is taken from the sky.
    std::optional<Color> Ambient;

    static std::shared_ptr<SkyMaterial> Create(std::string name, Color top, Color horizon, Color bottom) {
        auto sky = std::make_shared<SkyMaterial>();
        sky->Name = std::move(name);
        sky->Top = top;
        sky->Horizon = horizon;
        sky->Bottom = bottom;
        return sky;
    }
};

// The light the renderer uses: direction it travels, colour times intensity, and whether it casts shadows.
struct SunLight {
    Vector3       Direction = Vector3(0.3f, -0.8f, 0.5f).normalized();
    engine::Color Color = engine::Color(1.0f, 0.96f, 0.88f, 1.0f);
    bool          Shadows   = true;
};

// The world's lighting and sky, read by the renderer; each World starts from the defaults.
class RenderSettings {
public:
    static std::shared_ptr<SkyMaterial> skybox();   // null: cameras clear to their background colour
    static void                         SetSkybox(std::shared_ptr<SkyMaterial> sky);
    static Color                        ambientLight();
    static void                         SetAmbientLight(const Color& color);
    // The first enabled Light, or the default sun when the scene has none.
    static SunLight                     sun();
};

} // namespace engine
