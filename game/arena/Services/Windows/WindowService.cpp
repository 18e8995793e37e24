/*
 * Opening a window runs in two steps: the remembered window is closed if the caller asks, then the
 * UI factory builds the new one and its reference replaces the old.
 */
#include "game/arena/Services/Windows/WindowService.hpp"

#include "game/arena/Services/UIFactory/IUIFactory.hpp"
#include "game/arena/UI/Window/FailWindow.hpp"
#include "game/arena/UI/Window/WindowBase.hpp"

namespace Services::Windows {

void WindowService::OpenWindow(WindowId windowId, bool closePreviousWindow) {
    // This has to come before the switch, because Reset overwrites the only reference held here.
    // With the flag false, the earlier window stays open and is no longer tracked.
    if (UI::Window::WindowBase* previous = _previousWindow.Get(); closePreviousWindow && previous) previous->Close();

    switch (windowId) {
    case WindowId::Lobby: _previousWindow.Reset(_uiFactory->CreateLobbyWindow()); break;
    case WindowId::Game: _previousWindow.Reset(_uiFactory->CreateGameWindow()); break;
    case WindowId::Fail: _previousWindow.Reset(_uiFactory->CreateFailWindow()); break;
    case WindowId::FirstStartLobby: _previousWindow.Reset(_uiFactory->CreateFirstStartLobbyWindow()); break;
    // The pop-up closes itself, so it never becomes the window to close next.
    case WindowId::ChooseAbilityPopup: _uiFactory->CreateChooseAbilityPopup(); break;
    }
}

} // namespace Services::Windows
