/*
 * Keeps a light in the RenderRegistry while it is enabled and takes its direction from the
 * transform's forward axis.
 */
#include "engine/render/Light.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/RenderRegistry.hpp"

namespace engine {

void Light::OnEnable() { RenderRegistry::Current().Add(*this); }

void Light::OnDisable() {
    if (RenderRegistry* registry = RenderRegistry::Existing()) registry->Remove(*this);
}

Vector3 Light::direction() const { return transform().forward().normalized(); }

} // namespace engine
