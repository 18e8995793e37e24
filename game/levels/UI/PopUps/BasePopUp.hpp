#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/levels/UI/PopUps/PopUpType.hpp"

namespace engine {
class Canvas;
}

namespace LevelGame::UI::PopUps {

// A pop-up over the screens, shown and hidden by enabling its canvas.
class BasePopUp : public engine::Component {
protected:
    engine::Ref<engine::Canvas> root;

private:
    bool              _isActive  = false;
    PopUps::PopUpType _popUpType = PopUps::PopUpType::Undefined;

public:
    void            SetRoot(engine::Canvas& canvas);
    engine::Canvas* Root() const { return root.Get(); }

    bool              IsActive() const { return _isActive; }
    PopUps::PopUpType PopUpType() const { return _popUpType; }

    virtual void Show(); // subclasses call the base first
    virtual void Hide();

    void Init(PopUps::PopUpType popUpType) { _popUpType = popUpType; }
    void Activate();
    void Deactivate();
};

} // namespace LevelGame::UI::PopUps
