#pragma once
#include "engine/core/Ref.hpp"
#include "game/arena/Services/Windows/IWindowService.hpp"

namespace UI::Window {
class WindowBase;
}
namespace Services::UIFactory {
class IUIFactory;
}

namespace Services::Windows {

// Remembers the last full-screen window it opened, so that the next one can close it; a scene
// reload destroys that window, and then there is nothing to close.
class WindowService final : public IWindowService {
    UIFactory::IUIFactory*               _uiFactory;
    engine::Ref<UI::Window::WindowBase>  _previousWindow;

public:
    explicit WindowService(UIFactory::IUIFactory* uiFactory) : _uiFactory(uiFactory) {}

    void OpenWindow(WindowId windowId, bool closePreviousWindow) override;

    UI::Window::WindowBase* PreviousWindow() const { return _previousWindow.Get(); }
};

} // namespace Services::Windows
