#pragma once
#include "engine/core/Event.hpp"
#include "game/arena/Services/IService.hpp"

namespace engine {
class Camera;
class Transform;
} // namespace engine
namespace UI {
class UIContainer;
}
namespace Weapon {
class WeaponBase;
}

namespace Services::BehavioursProvider {

// Makes the scene objects created at run time known to the services created long before them.
// Getters read null once the object has been destroyed.
class IBehaviourProvider : public IService {
public:
    virtual engine::Event<UI::UIContainer*>&     OnUIContainerInitialized()     = 0;
    virtual engine::Event<engine::Transform*>&   OnPlayerTransformInitialized() = 0;
    virtual engine::Event<engine::Camera*>&      OnMainCameraInitialized()      = 0;
    virtual engine::Event<::Weapon::WeaponBase*>&  OnWeaponInitialized()          = 0;

    virtual UI::UIContainer*    UIContainer() const                     = 0;
    virtual void                SetUIContainer(UI::UIContainer* value)  = 0;
    virtual engine::Transform*  PlayerTransform() const                 = 0;
    virtual void                SetPlayerTransform(engine::Transform* value) = 0;
    virtual engine::Camera*     MainCamera() const                      = 0;
    virtual void                SetMainCamera(engine::Camera* value)    = 0;
    virtual ::Weapon::WeaponBase* Weapon() const                          = 0;
    virtual void                SetWeapon(::Weapon::WeaponBase* value)    = 0;
};

} // namespace Services::BehavioursProvider
