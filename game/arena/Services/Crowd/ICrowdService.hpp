#pragma once
#include <cstdint>

#include "engine/math/Vector3.hpp"
#include "game/arena/Services/IService.hpp"

namespace engine {
class CharacterController;
class Component;
} // namespace engine

namespace Services::Crowd {

// A walker's place in the crowd, kept by the walker between frames; a fresh one joins it.
struct CrowdPlace {
    int           Slot       = -1;
    std::uint32_t Generation = 0;
};

// Walks the horde on open flat ground without sweeping each body through the physics scene: a walker
// steps and is pushed out of the bodies around it. Walkers stay in the crowd, as bodies to keep clear
// of, while their controller is on, walking or not.
class ICrowdService : public IService {
public:
    // Counts `body` in from the next frame on, as one to keep clear of even before it walks. Walking
    // joins it too; the crowd lets it go once its controller is off or gone.
    virtual void Join(engine::Component& mover, engine::CharacterController& body, CrowdPlace& place) = 0;
    // Moves `body` by `step` pushed out of its neighbours and out of the circle round `keepClearOf`
    // (`clearance` plus its own radius); a push and step under a centimetre leave it standing. False,
    // with nothing moved, where the body does not stand on open flat ground, away from walls: then it
    // walks by its controller as it always did. `mover` is what walks it.
    virtual bool Walk(engine::Component& mover, engine::CharacterController& body, CrowdPlace& place,
                      const engine::Vector3& step, const engine::Vector3& keepClearOf, float clearance) = 0;
};

} // namespace Services::Crowd
