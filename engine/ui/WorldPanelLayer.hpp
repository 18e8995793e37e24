#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class Camera;
class World;
class WorldPanelAnchor;

// One screen canvas for the many small panels kept over points in the world (health bars over a crowd,
// marks over heads). Each panel sits in a slot of its own under the layer, which goes with the world
// point's anchor. Each frame, after everything has moved, the layer asks for its camera once and places
// only the panels that are shown, so a crowd with hidden bars costs a glance per anchor, here and in the
// UI's walks. Panels behind the camera are parked off screen. A layer left without slots removes itself.
class WorldPanelLayer : public Component {
public:
    using CameraSource = Camera* (*)();

    // What tells one game's layer from another's: its place among the canvases, the camera that sees the
    // run, and whether the canvas fits the whole reference layout on screen (see CanvasFit).
    struct Settings {
        int          SortingOrder = 0;
        CameraSource Camera       = nullptr; // null: the scene's main camera
        bool         FitScreen    = false;
        bool         operator==(const Settings&) const = default;
    };

private:
    Settings                       _settings;
    std::vector<WorldPanelAnchor*> _anchors; // the live ones, in no particular order

protected:
    void LateUpdate() override;

public:
    // The world's layer with these settings, made (a root entity of the scene) when there is none yet.
    static WorldPanelLayer& For(World& world, const Settings& settings);

    const Settings& settings() const { return _settings; }
    std::size_t     anchorCount() const { return _anchors.size(); }

    // An anchor on `owner` at `localPoint` of its transform, with an empty slot in this layer that fills the
    // canvas: build the panel as a direct child of anchor.slot() and hand it to anchor.SetPanel.
    WorldPanelAnchor& Anchor(Entity& owner, const Vector3& localPoint = Vector3::zero);

    // Places every shown panel now (LateUpdate does it each frame).
    void PlacePanels();

private:
    friend class WorldPanelAnchor;
    void    Join(WorldPanelAnchor& anchor);
    void    Leave(WorldPanelAnchor& anchor);
    Camera* SeeingCamera() const;
    void    Place(WorldPanelAnchor& anchor, const Camera& camera, const RectTransform::Frame& layerFrame);
    void    PlaceNow(WorldPanelAnchor& anchor);
};

// A point of an entity that a panel of a WorldPanelLayer is kept over. The game shows and hides the panel
// (a bar shown at the first wound) by its own active flag; the slot is shown while the anchor is enabled
// on an active entity and the panel is shown, as the layer sees it at its pass (so a panel shown after the
// layer's late pass waits a frame), and is destroyed with the anchor.
class WorldPanelAnchor : public Component {
    Ref<WorldPanelLayer> _layer;
    Ref<Entity>          _slot;
    Ref<RectTransform>   _panel;
    Vector3              _localPoint;
    std::size_t          _index = 0; // in the layer's list while joined
    bool                 _joined = false;
    bool                 _keepOnScreen = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    // The slot goes with the anchor, also with one destroyed before it ever woke.
    ~WorldPanelAnchor() override;

    Entity*        slot() const { return _slot.Get(); }
    RectTransform* panel() const { return _panel.Get(); }
    const Vector3& localPoint() const { return _localPoint; }
    void           SetLocalPoint(const Vector3& point) { _localPoint = point; }
    // A panel that must be read whole (a reward's text) is shifted back inside the screen where its point
    // would put part of it over an edge; bars follow their point off the screen.
    void           SetKeepOnScreen(bool keep) { _keepOnScreen = keep; }
    bool           keepsOnScreen() const { return _keepOnScreen; }
    // The panel must be a direct child of the slot.
    void           SetPanel(RectTransform& panel);
    Vector3        worldPoint() const;

private:
    friend class WorldPanelLayer;
    bool FollowPanel(bool placeWhenShown); // brings the slot in line with the panel; whether it shows
    void Bind(WorldPanelLayer& layer, Entity& slot, const Vector3& localPoint);
};

// Puts the panel's pivot on the screen point of a world point as `camera` sees it (off screen when the point
// is behind the camera), its parent's frame given.
void PlaceOverWorldPoint(RectTransform& panel, const RectTransform::Frame& parentFrame, const Camera& camera,
                         const Vector3& worldPoint);

} // namespace engine
