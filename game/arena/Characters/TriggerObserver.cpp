#include "game/arena/Characters/TriggerObserver.hpp"

namespace Characters {

void TriggerObserver::OnTriggerEnter(engine::Collider& other) {
    if (TriggerEnter.HasListeners()) TriggerEnter.Raise(other);
}

void TriggerObserver::OnTriggerExit(engine::Collider& other) {
    if (TriggerExit.HasListeners()) TriggerExit.Raise(other);
}

} // namespace Characters
