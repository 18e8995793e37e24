#pragma once
#include "game/arena/Services/IService.hpp"

namespace UI::Window {
class WindowBase;
class LobbyWindow;
class FailWindow;
class GameWindow;
class FirstStartLobby;
} // namespace UI::Window

namespace Services::UIFactory {

// Builds the UI root and the windows from their templates and hands each widget its services.
class IUIFactory : public IService {
public:
    virtual void                         CreateUIContainer()           = 0;
    virtual UI::Window::LobbyWindow*     CreateLobbyWindow()           = 0;
    virtual UI::Window::FailWindow*      CreateFailWindow()            = 0;
    virtual UI::Window::GameWindow*      CreateGameWindow()            = 0;
    virtual UI::Window::FirstStartLobby* CreateFirstStartLobbyWindow() = 0;
    // The ability pop-up; null while the game has none.
    virtual UI::Window::WindowBase*      CreateChooseAbilityPopup()    = 0;
};

} // namespace Services::UIFactory
