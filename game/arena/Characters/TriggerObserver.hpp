#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace Characters {

// Passes its entity's trigger enters and exits on to whoever listens, unfiltered and without state
// of its own. The entity needs a trigger collider or a proximity sensor.
class TriggerObserver : public engine::Component {
protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

public:
    engine::Event<engine::Collider&> TriggerEnter;
    engine::Event<engine::Collider&> TriggerExit;
};

} // namespace Characters
