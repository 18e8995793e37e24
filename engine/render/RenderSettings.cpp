/*
 * Static access to the sky, ambient light and sun held by the current World's RenderRegistry.
 * Nothing is stored here, and even a read creates the registry if there is none yet.
 */
#include "engine/render/RenderSettings.hpp"

#include "engine/render/Light.hpp"
#include "engine/render/RenderRegistry.hpp"

namespace engine {

std::shared_ptr<SkyMaterial> RenderSettings::skybox() { return RenderRegistry::Current().skybox(); }

void RenderSettings::SetSkybox(std::shared_ptr<SkyMaterial> sky) { RenderRegistry::Current().skybox() = std::move(sky); }

Color RenderSettings::ambientLight() { return RenderRegistry::Current().ambient(); }

void RenderSettings::SetAmbientLight(const Color& color) { RenderRegistry::Current().ambient() = color; }

SunLight RenderSettings::sun() {
    const auto& lights = RenderRegistry::Current().lights();
    if (lights.empty()) return SunLight{};
    // The list keeps enabling order, so when this light is disabled the next oldest takes over as
    // the sun.
    const Light& light = *lights.front();
    SunLight     sun;
    sun.Direction = light.direction();
    sun.Color     = light.color() * light.intensity();
    // Set after the product, so intensity cannot affect alpha.
    sun.Color.a   = 1.0f;
    sun.Shadows   = light.shadows();
    return sun;
}

} // namespace engine
