#include "engine/ui/WorldPanelLayer.hpp"

#include <cassert>
#include <string>

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasFit.hpp"

namespace engine {

void PlaceOverWorldPoint(RectTransform& panel, const RectTransform::Frame& parentFrame, const Camera& camera,
                         const Vector3& worldPoint) {
    Vector3 screen = camera.WorldToScreenPoint(worldPoint);
    if (screen.z <= 0.0f) screen = Vector3(-10000.0f, -10000.0f, 0.0f);
    panel.SetPositionIn(parentFrame, Vector3(screen.x, screen.y, 0.0f));
}

// ---- the layer ---------------------------------------------------------------

WorldPanelLayer& WorldPanelLayer::For(World& world, const Settings& settings) {
    for (WorldPanelLayer* layer : world.FindObjectsOfType<WorldPanelLayer>(true))
        if (layer->_settings == settings) return *layer;
    Entity& root = world.CreateEntity("WorldPanels");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetSortingOrder(settings.SortingOrder);
    if (settings.FitScreen) root.AddComponent<CanvasFit>();
    auto& layer     = root.AddComponent<WorldPanelLayer>();
    layer._settings = settings;
    return layer;
}

WorldPanelAnchor& WorldPanelLayer::Anchor(Entity& owner, const Vector3& localPoint) {
    Entity& slot = entity().world().CreateEntity(owner.name(), &transform());
    slot.AddComponent<RectTransform>().Stretch();
    slot.SetActive(false); // until its anchor lives
    auto& anchor = owner.AddComponent<WorldPanelAnchor>();
    anchor.Bind(*this, slot, localPoint);
    return anchor;
}

void WorldPanelLayer::Join(WorldPanelAnchor& anchor) {
    anchor._index  = _anchors.size();
    anchor._joined = true;
    _anchors.push_back(&anchor);
}

void WorldPanelLayer::Leave(WorldPanelAnchor& anchor) {
    if (!anchor._joined) return;
    assert(anchor._index < _anchors.size() && _anchors[anchor._index] == &anchor);
    WorldPanelAnchor* last = _anchors.back();
    _anchors[anchor._index] = last;
    last->_index            = anchor._index;
    _anchors.pop_back();
    anchor._joined = false;
}

// An empty layer goes, so that a wiped-out crowd leaves nothing behind; the next anchor makes a new one.
void WorldPanelLayer::LateUpdate() {
    if (_anchors.empty() && transform().childCount() == 0) {
        entity().world().Destroy(entity());
        return;
    }
    PlacePanels();
}

void WorldPanelLayer::PlacePanels() {
    Camera*              camera = nullptr;
    RectTransform::Frame layerFrame;
    for (WorldPanelAnchor* anchor : _anchors) {
        RectTransform* panel = anchor->_panel.Get();
        if (!panel || !panel->entity().activeInHierarchy()) continue; // hidden: placed once it shows
        const Entity* slot = anchor->_slot.Get();
        if (!slot) continue;
        if (!camera) {
            // Asked for once a frame, and only when something shows: the run may have changed cameras.
            camera = _settings.Camera ? _settings.Camera() : Camera::main();
            if (!camera) return;
            layerFrame = GetComponent<RectTransform>()->ScreenFrame();
        }
        const RectTransform& slotRect = *slot->GetComponent<RectTransform>();
        PlaceOverWorldPoint(*panel, slotRect.ChildFrame(layerFrame), *camera, anchor->worldPoint());
    }
}

// ---- an anchor ---------------------------------------------------------------

void WorldPanelAnchor::Bind(WorldPanelLayer& layer, Entity& slot, const Vector3& localPoint) {
    _layer.Reset(&layer);
    _slot.Reset(&slot);
    _localPoint = localPoint;
    if (isActiveAndEnabled()) OnEnable(); // it woke before it had a layer
}

WorldPanelAnchor::~WorldPanelAnchor() {
    if (Entity* slot = _slot.Get()) slot->world().Destroy(*slot);
}

void WorldPanelAnchor::SetPanel(RectTransform& panel) {
    assert(panel.transform().parent() == (_slot.Get() ? &_slot->transform() : nullptr) && "a panel sits in its slot");
    _panel.Reset(&panel);
}

Vector3 WorldPanelAnchor::worldPoint() const { return transform().TransformPoint(_localPoint); }

void WorldPanelAnchor::OnEnable() {
    Entity*          slot  = _slot.Get();
    WorldPanelLayer* layer = _layer.Get();
    if (!slot || !layer || _joined) return;
    slot->SetActive(true);
    layer->Join(*this);
}

void WorldPanelAnchor::OnDisable() {
    if (Entity* slot = _slot.Get()) slot->SetActive(false);
    if (WorldPanelLayer* layer = _layer.Get()) layer->Leave(*this);
}

} // namespace engine
