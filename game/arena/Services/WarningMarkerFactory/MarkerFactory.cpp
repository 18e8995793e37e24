/*
 * Supplies warning markers from a pool parented to the UI root's marker layer. The layer arrives
 * through the behaviour provider, WarmUpPool then builds the pool under it, and CreateMarker takes
 * from that pool; warming up without a layer or asking for a marker without a pool throws
 * std::logic_error.
 */
#include "game/arena/Services/WarningMarkerFactory/MarkerFactory.hpp"

#include <stdexcept>

#include "engine/core/Resources.hpp"
#include "game/arena/Services/BehavioursProvider/IBehaviourProvider.hpp"
#include "game/arena/UI/UIContainer.hpp"

namespace Services::WarningMarkerFactory {

MarkerFactory::MarkerFactory(BehavioursProvider::IBehaviourProvider* behaviourProvider)
    : _behaviourProvider(behaviourProvider) {
    _behaviourProvider->OnUIContainerInitialized().Subscribe(this, &MarkerFactory::OnUIContainerInitialized);
    // A root set before the subscription would be missed by the handler, so it is picked up
    // directly.
    if (UI::UIContainer* container = _behaviourProvider->UIContainer()) OnUIContainerInitialized(container);
}

void MarkerFactory::OnUIContainerInitialized(UI::UIContainer* container) {
    engine::Transform* layer = container ? container->WarningMarkersContainer() : nullptr;
    // A missing root or layer clears the reference, so WarmUpPool throws instead of using an
    // earlier layer.
    _markersContainer.Reset(layer ? &layer->entity() : nullptr);
}

void MarkerFactory::WarmUpPool() {
    engine::Entity* container = _markersContainer.Get();
    if (!container) throw std::logic_error("The warning markers' pool needs a UI root with a markers container");
    const engine::Prefab& markerTemplate = engine::Resources::GetPrefab(MarkerTemplatePath);
    // Assigning replaces the pool of an earlier scene; the new one is built before the old one is
    // destroyed.
    _markersPool = std::make_unique<Pool::ObjectsPool<UI::Elements::WarningMarker>>(markerTemplate, PoolSize,
                                                                                    &container->transform());
}

UI::Elements::WarningMarker& MarkerFactory::CreateMarker() {
    if (!_markersPool) throw std::logic_error("A warning marker was asked for before its pool was warmed up");
    return _markersPool->GetFreeElement();
}

} // namespace Services::WarningMarkerFactory
