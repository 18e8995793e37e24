#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace UI::Elements {

// The vibration switch's button: a slash over the icon while vibration is off.
class VibroButton : public engine::Component {
    engine::Ref<engine::Image>  _slashOffImage;
    engine::Ref<engine::Button> _button;

public:
    void SetParts(engine::Image& slashOffImage, engine::Button& button);

    // The button's own click event.
    engine::Event<>& OnClick() const;
    void             SetButtonState(bool state);
};

} // namespace UI::Elements
