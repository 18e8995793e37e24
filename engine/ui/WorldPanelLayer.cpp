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
    // By index: a panel's hooks, run as its slot is shown or hidden, may send anchors away.
    for (std::size_t i = 0; i < _anchors.size(); ++i) {
        WorldPanelAnchor* anchor = _anchors[i];
        if (!anchor->FollowPanel(false)) continue; // hidden: placed once it shows
        if (!camera) {
            // Asked for once a frame, and only when something shows: the run may have changed cameras.
            camera = SeeingCamera();
            if (!camera) return;
            layerFrame = GetComponent<RectTransform>()->ScreenFrame();
        }
        Place(*anchor, *camera, layerFrame);
    }
}

Camera* WorldPanelLayer::SeeingCamera() const { return _settings.Camera ? _settings.Camera() : Camera::main(); }

void WorldPanelLayer::Place(WorldPanelAnchor& anchor, const Camera& camera, const RectTransform::Frame& layerFrame) {
    const Entity*  slot  = anchor._slot.Get();
    RectTransform* panel = anchor._panel.Get();
    if (!slot || !panel || !panel->entity().activeInHierarchy()) return;
    const RectTransform&       slotRect = *slot->GetComponent<RectTransform>();
    const RectTransform::Frame frame    = slotRect.ChildFrame(layerFrame);
    const Vector3              screen   = camera.WorldToScreenPoint(anchor.worldPoint());
    PlaceOverWorldPoint(*panel, frame, camera, anchor.worldPoint());
    if (!anchor._keepOnScreen || screen.z <= 0.0f) return;
    // Shifted by what sticks out, on each axis where it fits at all.
    const Rect room = frame.ScreenRect(), at = panel->ChildFrame(frame).ScreenRect();
    const auto shift = [](float low, float high, float roomLow, float roomHigh) {
        if (high - low > roomHigh - roomLow) return 0.0f;
        if (low < roomLow) return roomLow - low;
        if (high > roomHigh) return roomHigh - high;
        return 0.0f;
    };
    const float dx = shift(at.xMin(), at.xMax(), room.xMin(), room.xMax());
    const float dy = shift(at.yMin(), at.yMax(), room.yMin(), room.yMax());
    if (dx != 0.0f || dy != 0.0f) panel->SetPositionIn(frame, Vector3(screen.x + dx, screen.y + dy, 0.0f));
}

void WorldPanelLayer::PlaceNow(WorldPanelAnchor& anchor) {
    if (!isActiveAndEnabled()) return;
    if (const Camera* camera = SeeingCamera()) Place(anchor, *camera, GetComponent<RectTransform>()->ScreenFrame());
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
    if (_joined) FollowPanel(true);
}

Vector3 WorldPanelAnchor::worldPoint() const { return transform().TransformPoint(_localPoint); }

// The slot is shown with the panel, so that the UI's walks pass over a hidden panel at its slot. A panel
// that shows is placed at once, so that it is over its point whenever in the frame it was shown.
bool WorldPanelAnchor::FollowPanel(bool placeWhenShown) {
    Entity* slot = _slot.Get();
    if (!slot) return false;
    const RectTransform* panel = _panel.Get();
    const bool           shown = !panel || panel->entity().activeSelf();
    if (slot->activeSelf() == shown) return shown;
    slot->SetActive(shown);
    if (shown && placeWhenShown)
        if (WorldPanelLayer* layer = _layer.Get()) layer->PlaceNow(*this);
    return shown;
}

void WorldPanelAnchor::OnEnable() {
    WorldPanelLayer* layer = _layer.Get();
    if (!_slot.Get() || !layer || _joined) return;
    layer->Join(*this);
    FollowPanel(true);
}

void WorldPanelAnchor::OnDisable() {
    if (Entity* slot = _slot.Get()) slot->SetActive(false);
    if (WorldPanelLayer* layer = _layer.Get()) layer->Leave(*this);
}

} // namespace engine
