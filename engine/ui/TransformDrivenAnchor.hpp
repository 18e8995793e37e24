#pragma once
#include "engine/core/Component.hpp"

namespace engine {

// UI elements are placed by their rectangles, not by their transforms; this lets a tool that moves a
// transform (a tween, a mover along points) move a UI element: the transform's local x and y become the
// rectangle's anchored position every frame.
class TransformDrivenAnchor : public Component {
protected:
    void LateUpdate() override;
};

} // namespace engine
