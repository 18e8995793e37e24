// Keeps a level end's portals in the camera's view: while they rise and until one is chosen, the row is
// fitted across what the camera shows at its depth. A row that fits as designed stays as designed;
// one that does not is drawn in about the view's middle and, failing that, its gates are made smaller.
// Only where the gates stand changes, never which world each leads to; a gate's run points go with it.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace LevelGame::Environment {

class Portal;

class PortalRow : public engine::Component {
public:
    std::vector<engine::Ref<Portal>> portals;                                       // children of the platform it stands on
    engine::Vector3                  frame    = engine::Vector3(2.6f, 3.4f, 0.6f); // a gate's box at scale 1, on its root
    float                            room     = 7.5f;  // how far either side of the platform's middle a gate may stand
    float                            gap      = 0.3f;  // between two gates' frames, so that each shows whole
    float                            margin   = 0.04f; // of the view's width, kept clear at either edge
    float                            minScale = 0.5f;  // smaller gates are no longer told apart

    // Where the gates stand along the row (the platform's x) and how large they are.
    struct Layout {
        std::vector<float> Across;
        float              Scale = 1.0f;
    };
    // The row for designed positions `design` (left to right), when the view spans from..to along the row.
    static Layout Spread(const std::vector<float>& design, float width, float from, float to, float room, float gap,
                         float minScale);

    // What the camera shows of a row of frames standing on `parent`'s x axis at each of `standing` (local
    // positions), `frame` tall and deep, less `margin` of the view at either edge; none when it looks along the row.
    struct Span {
        float From, To;
    };
    static std::optional<Span> Visible(const engine::Camera& camera, const engine::Transform& parent,
                                       const std::vector<engine::Vector3>& standing, const engine::Vector3& frame, float margin);

private:
    struct Placed {
        engine::Vector3              Position; // local, as built
        engine::Vector3              Scale;
        std::vector<engine::Vector3> RunOffsets; // each run point from the gate, in the world
    };
    std::vector<Placed> _design;
    bool                _following = false; // risen or rising, nothing chosen yet

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

public:
    // Fits the row to the main camera's view now.
    void Arrange();
    void OnShow();
    void OnChosen() { _following = false; }

private:
    void RememberDesign();
};

} // namespace LevelGame::Environment
