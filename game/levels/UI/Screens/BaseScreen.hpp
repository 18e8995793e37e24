#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/levels/UI/Screens/ScreenType.hpp"

namespace engine {
class Canvas;
}

namespace LevelGame::UI::Screens {

// A full-screen page of the interface. Hiding it only disables its canvas: its components stay
// enabled, so what they listen to still reaches them while it is hidden.
class BaseScreen : public engine::Component {
protected:
    engine::Ref<engine::Canvas> root;

private:
    Screens::ScreenType _screenType = Screens::ScreenType::Undefined;
    bool                _isActive   = false;

public:
    void            SetRoot(engine::Canvas& canvas);
    engine::Canvas* Root() const { return root.Get(); }

    Screens::ScreenType ScreenType() const { return _screenType; }
    bool                IsActive() const { return _isActive; }

    virtual void Show(); // subclasses call the base first
    virtual void Hide();

    void Init(Screens::ScreenType screenType) { _screenType = screenType; }
    void Activate();
    void Deactivate();
};

} // namespace LevelGame::UI::Screens
