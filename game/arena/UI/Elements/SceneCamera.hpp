#pragma once

namespace engine {
class Camera;
}

namespace UI::Elements {

// The camera the run is seen through: the one the behaviours provider announced (the player's
// follow camera), else the scene's main camera. The arena scene keeps a camera of its own for the
// lobby, also tagged as main, which the follow camera draws over.
engine::Camera* SceneCamera();

} // namespace UI::Elements
