#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Entity;
class Transform;
} // namespace engine

namespace UI::Window {

// Base of every window: closing destroys the window's entity with everything under it.
class WindowBase : public engine::Component {
public:
    void Close();
};

// The lobby; its weapon cards go under WeaponsStatsContainer.
class LobbyWindow : public WindowBase {
    engine::Ref<engine::Entity> _weaponsStatsContainer;

public:
    engine::Transform* WeaponsStatsContainer() const;
    void               SetWeaponsStatsContainer(engine::Transform& container);
};

// The lobby of the very first start.
class FirstStartLobby : public WindowBase {};

// The window shown during a run.
class GameWindow : public WindowBase {};

} // namespace UI::Window
