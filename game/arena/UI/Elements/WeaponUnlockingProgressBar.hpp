#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include "engine/ui/Image.hpp"

namespace UI::Elements {

// The bar of the weapon being unlocked, in the fail window.
class WeaponUnlockingProgressBar : public engine::Component {
    engine::Ref<engine::Image> _progressIndicator;

public:
    void SetParts(engine::Image& progressIndicator) { _progressIndicator.Reset(&progressIndicator); }

    void UpdateProgress(float progress);
};

} // namespace UI::Elements
