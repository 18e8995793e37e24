#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "app/AutoplayScreen.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace app::autoplay {

// What the player sees of the arena during a run. Positions are world positions; the policy works in the
// ground plane (x, z).
struct ArenaView {
    bool                         HasPlayer = false;
    engine::Vector3              Player;
    std::vector<engine::Vector3> Enemies;       // the living ones
    engine::Vector3              CameraRight   = engine::Vector3(1, 0, 0);
    engine::Vector3              CameraForward = engine::Vector3(0, 0, 1);
};

// Tuning of the kiting: distances in world units.
struct KitingSettings {
    float ArenaHalfSize = 29.0f; // the walls stand at 30: the walkable square is a little smaller
    float WallMargin    = 7.0f;  // closer than this to a wall, the wall pushes back
    float ThreatRadius  = 9.0f;  // enemies within this shape the way away from them
    float KeepRadius    = 3.5f;  // just outside the enemies' reach: closer than this, back off
    float PanicRadius   = 2.6f;  // an enemy this close (about to strike) makes fleeing outweigh everything else
    float CircleRadius  = 9.0f;  // with nothing around, walk a circle of this radius round the centre
};

// The policy of the autoplay player: the taps it makes in each window and how it steers in a run.
// Its one random choice (which offered ability to take) comes from its own seeded generator, so the
// game's random sequence is the same whether a person or the driver plays.
class AutoplayPolicy {
    KitingSettings _settings;
    std::uint64_t  _state;
    float          _circleSign = 1.0f; // +1 counter-clockwise, -1 clockwise

public:
    explicit AutoplayPolicy(std::uint64_t seed, KitingSettings settings = {});

    // The button to tap next in the window on show, if any: in the lobby every affordable upgrade, then the
    // newest weapon's card, then start; the offered abilities by seeded choice; restart after a run.
    std::optional<ScreenButton> ChooseTap(const ScreenView& view);

    // Where to walk, a ground direction of length 0..1: away from the nearest enemies, round them rather
    // than straight back, and off the walls so as not to be cornered.
    engine::Vector2 KitingDirection(const ArenaView& arena);

    // The stick position that walks in `ground` (x, z) when the game turns the stick by the camera.
    static engine::Vector2 StickFor(const engine::Vector2& ground, const engine::Vector3& cameraRight,
                                    const engine::Vector3& cameraForward);

    const KitingSettings& settings() const { return _settings; }

private:
    std::optional<ScreenButton> ChooseInLobby(const ScreenView& view) const;
    std::optional<ScreenButton> ChooseAbility(const ScreenView& view);
    engine::Vector2             WallPush(const engine::Vector2& position) const;
    std::uint64_t               NextRandom();
};

} // namespace app::autoplay
