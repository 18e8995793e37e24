#pragma once
#include "game/arena/Services/IService.hpp"
#include "game/arena/Services/Windows/WindowId.hpp"

namespace Services::Windows {

// Opens one full-screen window at a time (the ability pop-up opens over it).
class IWindowService : public IService {
public:
    virtual void OpenWindow(WindowId windowId, bool closePreviousWindow) = 0;
};

} // namespace Services::Windows
