/*
 * Holds one reference and one event for each of four scene objects: the UI container, the player
 * transform, the main camera and the weapon. Code that creates such an object passes it to the
 * setter; others subscribe to the event or read the getter later. The provider owns none of these
 * objects, and a getter may return null, so callers have to check the result.
 */
#pragma once
#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"
#include "game/arena/Services/BehavioursProvider/IBehaviourProvider.hpp"

namespace engine {
class Entity;
}

namespace Services::BehavioursProvider {

// Each setter stores the value and announces it, also when it is null or unchanged.
class BehavioursProvider final : public IBehaviourProvider {
    // The events carry the pointer just set, which may be null, so handlers have to accept null as
    // well.
    engine::Event<UI::UIContainer*>    _onUIContainerInitialized;
    engine::Event<engine::Transform*>  _onPlayerTransformInitialized;
    engine::Event<engine::Camera*>     _onMainCameraInitialized;
    engine::Event<::Weapon::WeaponBase*> _onWeaponInitialized;
    // Kept as Ref and not as plain pointers, since these objects can be destroyed with their scene
    // while the provider lives on.
    engine::Ref<UI::UIContainer>       _uiContainer;
    engine::Ref<engine::Entity>        _playerTransform; // a transform lives exactly as long as its entity
    engine::Ref<engine::Camera>        _mainCamera;
    engine::Ref<::Weapon::WeaponBase>    _weapon;

public:
    engine::Event<UI::UIContainer*>&    OnUIContainerInitialized() override { return _onUIContainerInitialized; }
    engine::Event<engine::Transform*>&  OnPlayerTransformInitialized() override { return _onPlayerTransformInitialized; }
    engine::Event<engine::Camera*>&     OnMainCameraInitialized() override { return _onMainCameraInitialized; }
    engine::Event<::Weapon::WeaponBase*>& OnWeaponInitialized() override { return _onWeaponInitialized; }

    UI::UIContainer*    UIContainer() const override;
    void                SetUIContainer(UI::UIContainer* value) override;
    engine::Transform*  PlayerTransform() const override;
    void                SetPlayerTransform(engine::Transform* value) override;
    engine::Camera*     MainCamera() const override { return _mainCamera.Get(); }
    void                SetMainCamera(engine::Camera* value) override;
    ::Weapon::WeaponBase* Weapon() const override;
    void                SetWeapon(::Weapon::WeaponBase* value) override;
};

} // namespace Services::BehavioursProvider
