#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace ExperienceLogic {

// Marks the first pickup of a dropped piece and leaves its entity; the piece grants nothing itself.
// OnPickedUp lets the piece's look react (fly off, shrink).
class ExperiencePiece : public engine::Component {
    bool _isPickedUp = false;

protected:
    void OnTriggerEnter(engine::Collider& other) override;

public:
    engine::Event<> OnPickedUp;

    bool IsPickedUp() const { return _isPickedUp; }
};

} // namespace ExperienceLogic
