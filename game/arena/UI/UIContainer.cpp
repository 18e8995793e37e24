/*
 * Stores the marker container as its entity and hands it back as a transform, or as null when
 * there is none. The container can be replaced later without touching the damage indicator.
 */
#include "game/arena/UI/UIContainer.hpp"

#include "engine/core/Entity.hpp"
#include "game/arena/UI/Elements/TakingDamageIndicator.hpp"

namespace UI {

void UIContainer::SetParts(engine::Transform& warningMarkersContainer, Elements::TakingDamageIndicator* takingDamageIndicator) {
    SetWarningMarkersContainer(warningMarkersContainer);
    _takingDamageIndicator.Reset(takingDamageIndicator);
}

engine::Transform* UIContainer::WarningMarkersContainer() const {
    engine::Entity* entity = _warningMarkersContainer.Get();
    return entity ? &entity->transform() : nullptr;
}

void UIContainer::SetWarningMarkersContainer(engine::Transform& container) { _warningMarkersContainer.Reset(&container.entity()); }

} // namespace UI
