/*
 * Takes the first trigger enter, from whichever collider, as the pickup; the flag set before
 * listeners run swallows repeats.
 */
#include "game/arena/ExperienceLogic/ExperiencePiece.hpp"

#include "engine/core/World.hpp"

namespace ExperienceLogic {

void ExperiencePiece::OnTriggerEnter(engine::Collider&) {
    if (_isPickedUp) return;
    _isPickedUp = true;
    if (OnPickedUp.HasListeners()) OnPickedUp.Raise();
    entity().world().Destroy(*this);
}

} // namespace ExperienceLogic
