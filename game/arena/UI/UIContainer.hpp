#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Entity;
class Transform;
} // namespace engine

namespace UI {
namespace Elements {
class TakingDamageIndicator;
}

// The root of the arena's UI, made anew after every load of the arena scene; windows live under it.
class UIContainer : public engine::Component {
    engine::Ref<engine::Entity>                   _warningMarkersContainer; // its transform parents the warning markers
    engine::Ref<Elements::TakingDamageIndicator>  _takingDamageIndicator;

public:
    void SetParts(engine::Transform& warningMarkersContainer, Elements::TakingDamageIndicator* takingDamageIndicator);

    engine::Transform*               WarningMarkersContainer() const;
    Elements::TakingDamageIndicator* TakingDamageIndicator() const { return _takingDamageIndicator.Get(); }
    void                             SetWarningMarkersContainer(engine::Transform& container);
};

} // namespace UI
