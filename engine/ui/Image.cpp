/*
 * Limits the fill settings to usable values and can size the rect from the sprite.
 */
#include "engine/ui/Image.hpp"

#include <cmath>

#include "engine/math/Mathf.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Image::SetFillOrigin(int origin) { _fillOrigin = Mathf::Clamp(origin, 0, 3); }

void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
    // The negated comparison also turns away NaN sizes, leaving the rect as it was.
    if (_sprite.empty() || !(_sprite.Size.x > 0.0f && _sprite.Size.y > 0.0f)) return;
    rectTransform().SetSizeDelta(_sprite.Size);
}

} // namespace engine
