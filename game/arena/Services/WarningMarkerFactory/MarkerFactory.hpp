#pragma once
#include <memory>

#include "engine/core/Ref.hpp"
#include "game/arena/Pool/ObjectsPool.hpp"
#include "game/arena/Services/WarningMarkerFactory/IMarkerFactory.hpp"
#include "game/arena/UI/Elements/WarningMarker.hpp"

namespace Services::BehavioursProvider {
class IBehaviourProvider;
}
namespace UI {
class UIContainer;
}

namespace Services::WarningMarkerFactory {

// Builds the pool of warning markers under the current UI root's marker layer, once per scene load,
// so that a spawned group costs no UI object creation.
class MarkerFactory final : public IMarkerFactory {
public:
    static constexpr const char* MarkerTemplatePath = "Prefabs/UI/WarningMarker";
    static constexpr int         PoolSize           = 15;

private:
    BehavioursProvider::IBehaviourProvider*                  _behaviourProvider;
    engine::Ref<engine::Entity>                              _markersContainer;
    std::unique_ptr<Pool::ObjectsPool<UI::Elements::WarningMarker>> _markersPool;

public:
    explicit MarkerFactory(BehavioursProvider::IBehaviourProvider* behaviourProvider);

    UI::Elements::WarningMarker& CreateMarker() override;
    void                         WarmUpPool() override;

    const Pool::ObjectsPool<UI::Elements::WarningMarker>* Pool() const { return _markersPool.get(); }

private:
    void OnUIContainerInitialized(UI::UIContainer* container);
};

} // namespace Services::WarningMarkerFactory
