/*
 * Turns the entity by the camera's orientation in each LateUpdate(); the camera is looked up once,
 * in Start().
 */
#include "game/arena/UI/Elements/LookAtCamera.hpp"

#include "engine/core/Entity.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/Camera.hpp"
#include "game/arena/UI/Elements/SceneCamera.hpp"

namespace UI::Elements {

void LookAtCamera::Start() { _mainCamera.Reset(SceneCamera()); }

void LookAtCamera::LateUpdate() {
    engine::Camera* camera = _mainCamera.Get();
    if (!camera) return;
    const engine::Transform& view = camera->transform();
    // Built from the camera's rotation, not its position, so bars turn alike wherever they stand.
    transform().SetRotation(engine::Quaternion::LookRotation(view.rotation() * engine::Vector3(0.0f, 0.0f, -1.0f), view.up()));
}

} // namespace UI::Elements
