/*
 * Passes a share, such as 0.45 for 45 percent, to the image as its fill amount.
 */
#include "game/arena/UI/Elements/WeaponUnlockingProgressBar.hpp"

#include "engine/ui/Image.hpp"

namespace UI::Elements {

void WeaponUnlockingProgressBar::UpdateProgress(float progress) {
    if (engine::Image* image = _progressIndicator.Get()) image->SetFillAmount(progress);
}

} // namespace UI::Elements
