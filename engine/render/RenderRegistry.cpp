/*
 * Keeps the current World's registry reachable through a static pointer and manages the mesh
 * renderer list. Each listed renderer stores its own index, so removal needs no search; whatever
 * moves an entry must update that index as well.
 */
#include "engine/render/RenderRegistry.hpp"

#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace engine {

RenderRegistry* RenderRegistry::s_instance = nullptr;

RenderRegistry::RenderRegistry() { s_instance = this; }

RenderRegistry::~RenderRegistry() {
    // A registry that has already been replaced must not clear its successor's pointer.
    if (s_instance == this) s_instance = nullptr;
}

RenderRegistry& RenderRegistry::Current() {
    // The constructor sets s_instance, so it is valid once the subsystem has been added.
    if (!s_instance) World::Current().AddSubsystem<RenderRegistry>();
    return *s_instance;
}

void RenderRegistry::Add(MeshRenderer& r) {
    r._registrySlot = _meshRenderers.size();
    _meshRenderers.push_back(&r);
}

void RenderRegistry::Remove(MeshRenderer& r) {
    // NoSlot is the largest size_t, so a renderer that is not listed returns here.
    if (r._registrySlot >= _meshRenderers.size() || _meshRenderers[r._registrySlot] != &r) return;
    _meshRenderers[r._registrySlot] = nullptr;
    r._registrySlot = MeshRenderer::NoSlot;
    // Closed when read, and when they are most of the list: a headless run never reads it.
    if (++_meshHoles > 64 && 2 * _meshHoles > _meshRenderers.size()) CloseMeshHoles();
}

void RenderRegistry::CloseMeshHoles() const {
    std::size_t kept = 0;
    for (MeshRenderer* r : _meshRenderers)
        if (r) {
            r->_registrySlot       = kept;
            _meshRenderers[kept++] = r;
        }
    _meshRenderers.resize(kept);
    _meshHoles = 0;
}

} // namespace engine
