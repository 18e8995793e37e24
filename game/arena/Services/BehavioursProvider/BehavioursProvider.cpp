/*
 * Stores references to scene objects and tells listeners when one is set. Each setter updates its
 * reference before raising the event, so a handler that calls the getter already sees the new
 * object. The player is the special case: its entity is what is stored, and the transform is
 * looked up from it on each read.
 */
#include "game/arena/Services/BehavioursProvider/BehavioursProvider.hpp"

#include "engine/core/Entity.hpp"
#include "game/arena/UI/UIContainer.hpp"
#include "game/arena/Weapon/WeaponBase.hpp"

namespace Services::BehavioursProvider {

UI::UIContainer* BehavioursProvider::UIContainer() const { return _uiContainer.Get(); }

void BehavioursProvider::SetUIContainer(UI::UIContainer* value) {
    _uiContainer.Reset(value);
    _onUIContainerInitialized.Raise(value);
}

engine::Transform* BehavioursProvider::PlayerTransform() const {
    engine::Entity* entity = _playerTransform.Get();
    return entity ? &entity->transform() : nullptr;
}

void BehavioursProvider::SetPlayerTransform(engine::Transform* value) {
    // The null check comes first because a null transform has no entity to ask for.
    _playerTransform.Reset(value ? &value->entity() : nullptr);
    _onPlayerTransformInitialized.Raise(value);
}

void BehavioursProvider::SetMainCamera(engine::Camera* value) {
    _mainCamera.Reset(value);
    _onMainCameraInitialized.Raise(value);
}

::Weapon::WeaponBase* BehavioursProvider::Weapon() const { return _weapon.Get(); }

void BehavioursProvider::SetWeapon(::Weapon::WeaponBase* value) {
    _weapon.Reset(value);
    _onWeaponInitialized.Raise(value);
}

} // namespace Services::BehavioursProvider
