#pragma once
#include "engine/core/Component.hpp"

namespace UI::Elements {

// UI elements are placed by their rectangles, not by their transforms; this lets a tool that moves a
// transform (the tutorial hand's mover) move a UI element: the transform's local x and y become the
// rectangle's anchored position every frame.
class TransformDrivenAnchor : public engine::Component {
protected:
    void LateUpdate() override;
};

} // namespace UI::Elements
