#pragma once
#include "engine/core/Component.hpp"

namespace UI::Elements {

// Keeps the whole 1080 x 1920 layout on screen whatever the window's shape: a screen wider than the
// reference (a tablet) is fitted by its height, a narrower one (a tall phone) by its width.
class CanvasFit : public engine::Component {
protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

} // namespace UI::Elements
