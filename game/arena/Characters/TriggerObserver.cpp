#include "game/arena/Characters/TriggerObserver.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/ProximitySensor.hpp"

namespace Characters {

// Without a collider or a sensor of its own the observer would wait for notices that never come.
void TriggerObserver::Awake() {
    if (!GetComponent<engine::Collider>() && !GetComponent<engine::ProximitySensor>())
        engine::Log::Warning("TriggerObserver on \"" + entity().name() + "\" has no collider or sensor to watch");
}

void TriggerObserver::OnTriggerEnter(engine::Collider& other) {
    if (TriggerEnter.HasListeners()) TriggerEnter.Raise(other);
}

void TriggerObserver::OnTriggerExit(engine::Collider& other) {
    if (TriggerExit.HasListeners()) TriggerExit.Raise(other);
}

} // namespace Characters
