#pragma once
#include "engine/core/Component.hpp"

namespace engine {

// Keeps a canvas's whole reference layout on screen whatever the window's shape: a window wider than
// the reference is fitted by its height, a narrower one by its width. Put it beside the root canvas.
class CanvasFit : public Component {
protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

public:
    void Fit();
};

} // namespace engine
