#include "app/AutoplayPolicy.hpp"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.hpp"

namespace app::autoplay {

namespace {

using engine::Vector2;

Vector2 Ground(const engine::Vector3& v) { return Vector2(v.x, v.z); }

Vector2 Normalised(const Vector2& v) {
    const float length = v.magnitude();
    return length > 1e-5f ? v / length : Vector2::zero;
}

std::optional<ScreenButton> Tappable(const ScreenButton* button) {
    if (button && button->Interactable) return *button;
    return std::nullopt;
}

} // namespace

AutoplayPolicy::AutoplayPolicy(std::uint64_t seed, KitingSettings settings)
    : _settings(settings), _state(seed ^ 0x6A09E667F3BCC909ull) {}

// splitmix64: small, and the same numbers on every platform.
std::uint64_t AutoplayPolicy::NextRandom() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z               = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z               = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::optional<ScreenButton> AutoplayPolicy::ChooseTap(const ScreenView& view) {
    switch (view.Window) {
    case ShownWindow::FirstStartLobby: return Tappable(view.Find(ButtonRole::Start));
    case ShownWindow::Lobby: return ChooseInLobby(view);
    case ShownWindow::AbilityPopup: return ChooseAbility(view);
    case ShownWindow::Fail: return Tappable(view.Find(ButtonRole::Restart));
    case ShownWindow::Game:
    case ShownWindow::None: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<ScreenButton> AutoplayPolicy::ChooseInLobby(const ScreenView& view) const {
    // The upgrade button only takes taps while the money covers the price.
    if (auto upgrade = Tappable(view.Find(ButtonRole::UpgradeDamage))) return upgrade;
    // Cards follow the order of unlocking: the newest weapon is the last card.
    const WeaponCards& cards = view.Cards;
    if (cards.Count > 1 && cards.ShownIndex != cards.Count - 1) {
        if (auto next = Tappable(view.Find(ButtonRole::NextWeapon))) return next;
    }
    return Tappable(view.Find(ButtonRole::Start));
}

std::optional<ScreenButton> AutoplayPolicy::ChooseAbility(const ScreenView& view) {
    std::vector<const ScreenButton*> offered;
    for (const ScreenButton* b : view.All(ButtonRole::Ability))
        if (b->Interactable) offered.push_back(b);
    // Nothing while the pop-up slides in: its buttons take taps only once it has arrived.
    if (offered.empty()) return std::nullopt;
    return *offered[static_cast<std::size_t>(NextRandom() % offered.size())];
}

Vector2 AutoplayPolicy::WallPush(const Vector2& position) const {
    const float inner = _settings.ArenaHalfSize - _settings.WallMargin;
    auto        axis  = [&](float coordinate) {
        const float over = std::fabs(coordinate) - inner;
        if (over <= 0.0f) return 0.0f;
        return -std::copysign(engine::Mathf::Min(over / _settings.WallMargin, 1.0f), coordinate);
    };
    return Vector2(axis(position.x), axis(position.y));
}

Vector2 AutoplayPolicy::KitingDirection(const ArenaView& arena) {
    if (!arena.HasPlayer) return Vector2::zero;
    const Vector2 player = Ground(arena.Player);
    const Vector2 wall   = WallPush(player);

    Vector2 flee    = Vector2::zero;
    float   nearest = std::numeric_limits<float>::infinity();
    for (const engine::Vector3& enemy : arena.Enemies) {
        const Vector2 away     = player - Ground(enemy);
        const float   distance = engine::Mathf::Max(away.magnitude(), 0.05f);
        nearest                = engine::Mathf::Min(nearest, distance);
        if (distance >= _settings.ThreatRadius) continue;
        const float weight = (_settings.ThreatRadius / distance) * (_settings.ThreatRadius / distance);
        flee += away / distance * weight;
    }

    if (flee.sqrMagnitude() < 1e-8f) {
        // Nobody close: walk the circle round the centre, so the next group meets an open field.
        const Vector2 fromCentre = player.sqrMagnitude() > 0.25f ? Normalised(player) : Vector2::right;
        const Vector2 tangent    = Vector2::Perpendicular(fromCentre) * _circleSign;
        const float   drift      = (_settings.CircleRadius - player.magnitude()) / _settings.CircleRadius;
        const float   pace       = arena.Enemies.empty() ? 0.5f : 0.35f;
        return Normalised(tangent + fromCentre * drift + wall * 2.0f) * pace;
    }

    const Vector2 fleeDirection = Normalised(flee);
    Vector2       tangent       = Vector2::Perpendicular(fleeDirection) * _circleSign;
    // Circle the way that leads off the wall; turn only when the wall is clearly ahead, so the walk stays smooth.
    if (wall.sqrMagnitude() > 0.0f && Vector2::Dot(tangent, wall) < -0.2f) {
        _circleSign = -_circleSign;
        tangent     = -tangent;
    }
    // Beyond the keeping distance the enemies may come on, into the weapon's reach: only drift round them.
    if (nearest >= _settings.KeepRadius) return Normalised(tangent + wall * 1.5f) * 0.4f;
    const float span    = engine::Mathf::Max(_settings.KeepRadius - _settings.PanicRadius, 0.01f);
    const float urgency = engine::Mathf::Clamp01((_settings.KeepRadius - nearest) / span);
    Vector2     step    = fleeDirection * (0.5f + 0.5f * urgency) + tangent * (1.0f - 0.5f * urgency) + wall * 1.5f;
    // Backed against a wall by the enemies: slip sideways along it instead of pressing into it.
    if (Vector2::Dot(fleeDirection, wall) < -0.5f * wall.magnitude()) step += tangent * 1.5f;
    return Normalised(step);
}

Vector2 AutoplayPolicy::StickFor(const Vector2& ground, const engine::Vector3& cameraRight,
                                 const engine::Vector3& cameraForward) {
    // The game walks along right * h + forward * v, flattened: solve that for (h, v).
    const Vector2 r   = Ground(cameraRight);
    const Vector2 f   = Ground(cameraForward);
    const float   det = r.x * f.y - f.x * r.y;
    Vector2       stick;
    if (std::fabs(det) < 1e-4f) stick = ground;
    else stick = Vector2((ground.x * f.y - f.x * ground.y) / det, (r.x * ground.y - ground.x * r.y) / det);
    // A stick reaches no further than its rim.
    return Vector2::ClampMagnitude(stick, 1.0f);
}

} // namespace app::autoplay
