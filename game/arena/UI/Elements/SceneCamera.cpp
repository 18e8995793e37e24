/*
 * Finds the camera that scene UI should turn to.
 */
#include "game/arena/UI/Elements/SceneCamera.hpp"

#include "engine/render/Camera.hpp"
#include "game/arena/Services/AllServices.hpp"
#include "game/arena/Services/BehavioursProvider/IBehaviourProvider.hpp"

namespace UI::Elements {

engine::Camera* SceneCamera() {
    auto* provider = Services::AllServices::Container().Single<Services::BehavioursProvider::IBehaviourProvider>();
    // The provider's camera comes first; with no provider, or none set there, the engine's main
    // camera is used.
    if (engine::Camera* announced = provider ? provider->MainCamera() : nullptr) return announced;
    return engine::Camera::main();
}

} // namespace UI::Elements
