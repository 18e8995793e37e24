#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/RenderSettings.hpp"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;

// What the renderer draws in the current World: every enabled camera, light, mesh renderer, trail
// and particle system (in the order they were enabled), plus the world's sky and ambient light.
// Components add themselves when enabled and leave when disabled, so a frame's draw walks plain
// lists instead of searching the scene. Created with the World's first render component.
class RenderRegistry : public Subsystem {
    std::vector<Camera*>         _cameras;
    std::vector<Light*>          _lights;
    // Mesh renderers come and go by the thousand when a level's scenery is switched: each knows its slot, a
    // removal leaves a hole, and the holes are closed (order kept) when the list is next read or once they
    // are more than half of it.
    mutable std::vector<MeshRenderer*> _meshRenderers;
    mutable std::size_t                _meshHoles = 0;
    std::vector<TrailRenderer*>  _trails;
    std::vector<ParticleSystem*> _particles;
    std::shared_ptr<SkyMaterial> _skybox = std::make_shared<SkyMaterial>();
    Color                        _ambient = Color(0.42f, 0.45f, 0.50f, 1.0f);
    std::uint64_t                _particleSeed = 0x9E3779B97F4A7C15ull;

    static RenderRegistry* s_instance;

public:
    RenderRegistry();
    ~RenderRegistry() override;

    // The current World's registry, created on first use.
    static RenderRegistry& Current();
    // The current World's registry when one exists (for teardown paths).
    static RenderRegistry* Existing() { return s_instance; }

    // Slots the mesh list holds, holes included (for checks).
    std::size_t                         meshSlots() const { return _meshRenderers.size(); }
    const std::vector<Camera*>&         cameras() const { return _cameras; }
    const std::vector<Light*>&          lights() const { return _lights; }
    const std::vector<MeshRenderer*>&   meshRenderers() const {
        if (_meshHoles != 0) CloseMeshHoles();
        return _meshRenderers;
    }
    const std::vector<TrailRenderer*>&  trails() const { return _trails; }
    const std::vector<ParticleSystem*>& particleSystems() const { return _particles; }

    std::shared_ptr<SkyMaterial>& skybox() { return _skybox; }
    Color&                        ambient() { return _ambient; }
    // A fresh random stream for each particle system, in creation order, so runs repeat exactly.
    std::uint64_t                 NextParticleSeed() {
        _particleSeed = _particleSeed * 6364136223846793005ull + 1442695040888963407ull;
        return _particleSeed;
    }

    // Used by the components themselves.
    void Add(Camera& c) { _cameras.push_back(&c); }
    void Remove(Camera& c) { Erase(_cameras, &c); }
    void Add(Light& l) { _lights.push_back(&l); }
    void Remove(Light& l) { Erase(_lights, &l); }
    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void Add(TrailRenderer& t) { _trails.push_back(&t); }
    void Remove(TrailRenderer& t) { Erase(_trails, &t); }
    void Add(ParticleSystem& p) { _particles.push_back(&p); }
    void Remove(ParticleSystem& p) { Erase(_particles, &p); }

private:
    void CloseMeshHoles() const;

    template <class T> static void Erase(std::vector<T*>& list, T* item) {
        for (auto it = list.end(); it != list.begin();) {
            --it;
            if (*it == item) {
                list.erase(it);
                return;
            }
        }
    }
};

} // namespace engine
