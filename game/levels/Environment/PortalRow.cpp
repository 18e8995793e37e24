/*
 * Fits a row of gates into the main camera's view and keeps it fitted while the camera moves.
 * AllEnemyDead switches following on, PortalChosed switches it off, and in between LateUpdate runs
 * Arrange. Arrange has Visible measure which stretch of local x the camera sees, has Spread turn
 * that stretch into positions and one common scale, and writes both to the gates. Every fit starts
 * from the recorded _design rather than from the last fit, so repeated fits do not add up.
 */
#include "game/levels/Environment/PortalRow.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/Camera.hpp"
#include "game/levels/Environment/Portal.hpp"
#include "game/levels/GameEvents.hpp"

namespace LevelGame::Environment {

using engine::Vector3;

// Gates 2.6 wide at -3, 0 and 3 in a view from -4 to 5 (gap 0.3, room 7.5) keep scale 1 and pitch
// 3 and move to -2.5, 0.5 and 3.5. In a view from -3.5 to 3.5 the full-size pitch would be 2.2,
// under the 2.9 that width and gap need, so the scale drops to 6.4 / 7.8 = 0.82 and the pitch to
// 2.43. The designed positions must be ascending.
PortalRow::Layout PortalRow::Spread(const std::vector<float>& design, float width, float from, float to, float room,
                                    float gap, float minScale) {
    const std::size_t n = design.size();
    if (n == 0) return {};
    if (design.front() - width / 2.0f >= from && design.back() + width / 2.0f <= to) return {design, 1.0f};

    // The platform's room, as far as the view reaches into it.
    const float lo = std::max(from, -room - width / 2.0f);
    const float hi = std::min(to, room + width / 2.0f);
    const float length = hi - lo;
    Layout layout;
    float  pitch = 0.0f;
    if (n == 1) {
        layout.Scale = std::clamp(length / width, minScale, 1.0f);
    } else {
        const float steps  = static_cast<float>(n - 1);
        const float wide   = (length - width) / steps; // the pitch at which full-size gates fill the span
        const float spaced = (design.back() - design.front()) / steps;
        if (wide >= width + gap) {
            // Never wider apart than designed: a roomy view only brings the row back into its middle.
            pitch = std::min(wide, std::max(spaced, width + gap));
        } else {
            // The gaps keep their size and only the gates shrink. At minScale the row may still be
            // wider than the span and then runs over it.
            layout.Scale = std::clamp((length - steps * gap) / (static_cast<float>(n) * width), minScale, 1.0f);
            pitch        = layout.Scale * width + gap;
        }
    }
    const float half   = pitch * static_cast<float>(n - 1) / 2.0f;
    // Keeps the outermost gates' middles within room. When half exceeds room no centre can do that
    // and the clamp's bounds would cross, so the row stands on 0.
    const float centre = half <= room ? std::clamp((lo + hi) / 2.0f, -room + half, room - half) : 0.0f;
    for (std::size_t i = 0; i < n; ++i) layout.Across.push_back(centre - half + pitch * static_cast<float>(i));
    return layout;
}

std::optional<PortalRow::Span> PortalRow::Visible(const engine::Camera& camera, const engine::Transform& parent,
                                                  const std::vector<Vector3>& standing, const Vector3& frame, float margin) {
    const engine::Transform&  eye     = camera.transform();
    const engine::Quaternion  inverse = engine::Quaternion::Inverse(eye.rotation());
    // The aspect ratio turns the vertical half tangent into the horizontal one.
    const float tanHalf = std::tan(camera.fieldOfView() * engine::Mathf::Deg2Rad * 0.5f) * camera.aspect();
    // Across the view, |x| <= k z in camera space; each edge, and each corner of a frame, gives a bound on
    // the distance along the row, which moves a point linearly in camera space.
    const float   k     = (1.0f - 2.0f * margin) * tanHalf;
    const Vector3 along = inverse * parent.TransformVector(Vector3::right);
    Span          span{-1e9f, 1e9f};
    for (const Vector3& at : standing)
        for (float up : {0.0f, frame.y})
            for (float deep : {-frame.z / 2.0f, frame.z / 2.0f}) {
                // The corner in camera space at local x 0. A gate's width is left out here because
                // Spread allows for it.
                const Vector3 base = inverse * (parent.TransformPoint(Vector3(0.0f, at.y + up, at.z + deep)) - eye.position());
                // Left edge: x + k z >= 0; right edge: k z - x >= 0; as a + b s >= 0.
                for (float side : {1.0f, -1.0f}) {
                    const float a = side * base.x + k * base.z;
                    const float b = side * along.x + k * along.z;
                    // Moving along the row hardly changes the distance to this edge, so the corner
                    // is either outside at every x or sets no bound. This also keeps b from being
                    // a zero divisor below.
                    if (std::abs(b) < 1e-6f) {
                        if (a < 0.0f) return std::nullopt;
                        continue;
                    }
                    // With a = 5, the left edge's b = 1 gives s >= -5 and the right edge's b = -1
                    // gives s <= 5; the tightest bound over all corners wins.
                    if (b > 0.0f)
                        span.From = std::max(span.From, -a / b);
                    else
                        span.To = std::min(span.To, -a / b);
                }
            }
    if (span.From > span.To) return std::nullopt;
    return span;
}

void PortalRow::OnEnable() {
    GameEvents::AllEnemyDead.Subscribe(this, &PortalRow::OnShow);
    GameEvents::PortalChosed.Subscribe(this, &PortalRow::OnChosen);
}

void PortalRow::OnDisable() {
    GameEvents::AllEnemyDead.Unsubscribe(this, &PortalRow::OnShow);
    GameEvents::PortalChosed.Unsubscribe(this, &PortalRow::OnChosen);
}

void PortalRow::OnShow() {
    _following = true;
    Arrange();
}

// While the gates rise the camera may still be settling, and the window may change shape while they wait.
void PortalRow::LateUpdate() {
    if (_following) Arrange();
}

void PortalRow::RememberDesign() {
    _design.clear();
    for (const auto& ref : portals) {
        // A missing portal still gets an entry, so that _design and portals share their indices.
        Placed placed;
        if (const Portal* portal = ref.Get()) {
            const engine::Transform& gate = portal->transform();
            placed.Position = gate.localPosition();
            placed.Scale    = gate.localScale();
            for (const auto& point : portal->movePoints)
                if (const engine::Entity* p = point.Get()) placed.RunOffsets.push_back(p->transform().position() - gate.position());
        }
        _design.push_back(std::move(placed));
    }
}

void PortalRow::Arrange() {
    if (_design.size() != portals.size()) RememberDesign();
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || _design.empty()) return;

    // Left to right as designed: the order on screen stays the designer's.
    std::vector<std::size_t> order(_design.size());
    // Spread needs ascending x. The order leads from a place in the row back to the portal's
    // index, and gates at equal x keep the list's order.
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return _design[a].Position.x < _design[b].Position.x; });
    std::vector<float>   across;
    std::vector<Vector3> standing;
    for (std::size_t i : order) {
        across.push_back(_design[i].Position.x);
        standing.push_back(_design[i].Position);
    }
    // The span is measured in this entity's local x while the gates are placed by local position,
    // so both must share one space.
    const auto span = Visible(*camera, transform(), standing, frame, margin);
    if (!span) return;
    const Layout layout = Spread(across, frame.x, span->From, span->To, room, gap, minScale);

    for (std::size_t k = 0; k < order.size(); ++k) {
        const Placed& design = _design[order[k]];
        Portal*       portal = portals[order[k]].Get();
        if (!portal) continue;
        engine::Transform& gate  = portal->transform();
        const Vector3      place = Vector3(layout.Across[k], design.Position.y, design.Position.z);
        const Vector3      scale = design.Scale * layout.Scale;
        if (gate.localPosition() == place && gate.localScale() == scale) continue;
        gate.SetLocalPosition(place);
        gate.SetLocalScale(scale);
        for (std::size_t p = 0; p < portal->movePoints.size() && p < design.RunOffsets.size(); ++p)
            if (engine::Entity* point = portal->movePoints[p].Get()) point->transform().SetPosition(gate.position() + design.RunOffsets[p]);
    }
}

} // namespace LevelGame::Environment
