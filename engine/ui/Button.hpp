#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"

namespace engine {

class Graphic;
class RectTransform;

// A tappable control. A tap - a touch that begins over the button and ends over it - raises OnClick
// when the button is interactable (its own flag and every CanvasGroup above). The target graphic
// (the Image on the same entity unless set) is tinted with the normal, pressed or disabled colour.
class Button : public Component {
    bool         _interactable  = true;
    Ref<Graphic> _targetGraphic;
    Color        _normalColor   = Color::white;
    Color        _pressedColor  = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color        _disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    int          _pressCount    = 0; // fingers holding it down while over it

protected:
    void Awake() override; // adds a RectTransform when the entity has none; finds the target graphic
    void OnEnable() override;
    void OnDisable() override;

public:
    Event<> OnClick;

    bool     interactable() const { return _interactable; }
    void     SetInteractable(bool interactable);
    // Own flag and every CanvasGroup above, and active and enabled.
    bool     IsInteractable() const;
    Graphic* targetGraphic() const { return _targetGraphic.Get(); }
    void     SetTargetGraphic(Graphic* graphic);

    const Color& normalColor() const { return _normalColor; }
    const Color& pressedColor() const { return _pressedColor; }
    const Color& disabledColor() const { return _disabledColor; }
    void         SetColors(const Color& normal, const Color& pressed, const Color& disabled);

    bool isPressed() const { return _pressCount > 0; }
    // Raises OnClick as a tap would, if interactable (game controllers and tools use it).
    void Click();

    RectTransform& rectTransform() const;
    Color          currentTint() const;
    void           RefreshTint(); // pushes the state's colour to the target graphic

    // The UI input's side: a finger pressing the button while over it, or not any more.
    void AddPress() { ++_pressCount; }
    void RemovePress() { if (_pressCount > 0) --_pressCount; }
};

} // namespace engine
