#include "game/arena/UI/UIContainer.hpp"

#include "engine/core/Entity.hpp"

namespace UI {

engine::Transform* UIContainer::WarningMarkersContainer() const {
    engine::Entity* entity = _warningMarkersContainer.Get();
    return entity ? &entity->transform() : nullptr;
}

void UIContainer::SetWarningMarkersContainer(engine::Transform& container) { _warningMarkersContainer.Reset(&container.entity()); }

} // namespace UI
