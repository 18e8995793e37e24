#include "engine/render/RenderRegistry.hpp"

#include "engine/core/World.hpp"

namespace engine {

RenderRegistry* RenderRegistry::s_instance = nullptr;

RenderRegistry::RenderRegistry() { s_instance = this; }

RenderRegistry::~RenderRegistry() {
    if (s_instance == this) s_instance = nullptr;
}

RenderRegistry& RenderRegistry::Current() {
    if (!s_instance) World::Current().AddSubsystem<RenderRegistry>();
    return *s_instance;
}

} // namespace engine
