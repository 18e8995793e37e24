#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include "engine/ui/Image.hpp"

namespace UI::Elements {

// A health bar: a filled image showing current / max.
class HpBar : public engine::Component {
    engine::Ref<engine::Image> _progressBarImage;

public:
    void           SetParts(engine::Image& progressBarImage) { _progressBarImage.Reset(&progressBarImage); }
    engine::Image* progressBarImage() const { return _progressBarImage.Get(); }

    void SetValue(float current, float max);
};

} // namespace UI::Elements
