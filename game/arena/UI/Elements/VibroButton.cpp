/*
 * Exposes the engine button's click event and switches the slash picture's entity.
 */
#include "game/arena/UI/Elements/VibroButton.hpp"

#include "engine/core/Entity.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace UI::Elements {

void VibroButton::SetParts(engine::Image& slashOffImage, engine::Button& button) {
    _slashOffImage.Reset(&slashOffImage);
    _button.Reset(&button);
}

// Dereferences the button unchecked, so SetParts must come before any call.
engine::Event<>& VibroButton::OnClick() const { return _button->OnClick; }

void VibroButton::SetButtonState(bool state) {
    if (engine::Image* slash = _slashOffImage.Get()) slash->entity().SetActive(!state);
}

} // namespace UI::Elements
