#include "game/arena/UI/Elements/HpBar.hpp"

#include "engine/ui/Image.hpp"

namespace UI::Elements {

// A max of 0 (an enemy never scaled) gives a non-finite fill, which the image shows as empty.
void HpBar::SetValue(float current, float max) {
    if (engine::Image* image = _progressBarImage.Get()) image->SetFillAmount(current / max);
}

} // namespace UI::Elements
