/*
 * Windows are closed through the world their entity lives in, and the lobby's container is kept by
 * its entity, with null returned when there is none.
 */
#include "game/arena/UI/Window/WindowBase.hpp"

#include "engine/core/World.hpp"

namespace UI::Window {

void WindowBase::Close() { entity().world().Destroy(entity()); }

engine::Transform* LobbyWindow::WeaponsStatsContainer() const {
    engine::Entity* entity = _weaponsStatsContainer.Get();
    return entity ? &entity->transform() : nullptr;
}

void LobbyWindow::SetWeaponsStatsContainer(engine::Transform& container) { _weaponsStatsContainer.Reset(&container.entity()); }

} // namespace UI::Window
