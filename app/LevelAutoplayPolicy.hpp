#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/LevelAutoplayScreen.hpp"

namespace app::autoplay {

// A tap the level player decided on, and what it was for (for the log).
struct LevelTap {
    engine::Vector2 Point;
    std::string     What;
    bool            Hold = false; // keep the finger down a while: the weapon fires while it is
};

// Tuning of the level player: chances are 0..1.
struct LevelPlaySettings {
    float HeadChance = 0.85f; // aims at the head, else at the body
    float TrapChance = 0.1f; // now and then a trap instead of the nearest enemy
    int   CrowdForTrap = 3;   // this many living enemies on the platform make the nearest trap the first target
    int   MaxShopTaps = 8;    // a shop that does not answer is left
    float FocusSlack  = 3.0f; // world units another enemy must be closer by to draw the aim away
    int   LossesBeforeWeaponChange = 3; // lost in a row, the player goes back to another weapon owned
};

// The level player's choices. Its random draws (head or body, a trap, the portal, the stars) come from
// its own seeded generator, so the game's random sequence is the same whoever plays.
class LevelAutoplayPolicy {
    LevelPlaySettings  _settings;
    std::uint64_t      _state;
    std::optional<int> _portalChoice; // drawn once per offer of portals
    std::optional<int> _stars;        // drawn once per rate-us prompt; 0: no thanks
    bool               _starTapped = false;
    int                _shopTaps   = 0;
    std::uintptr_t     _focus      = 0; // the enemy being shot at, until it dies or another comes much closer
    int                _lossesInARow = 0;
    bool               _changeWeapon = false; // lost too often with this weapon: equip another owned one

public:
    explicit LevelAutoplayPolicy(std::uint64_t seed, LevelPlaySettings settings = {});

    // The tap to make now, if any. `level` is read only on the game screen.
    std::optional<LevelTap> ChooseTap(const LevelScreenView& screen, const LevelView& level);

    // The screen changed: per-screen plans start over.
    void ScreenChanged(LevelScreen now);

    // The first weapon of the shop's order that is unlocked, for sale, not owned and affordable.
    static const ShopTile* AffordableWeapon(const LevelScreenView& screen);
    // The owned weapon before the equipped one in the shop's order, going round from the first to the
    // last; none when the equipped weapon is the only one owned. A newer weapon is not always the better
    // one for the way this player aims (the sniper rifle wants heads), so it steps back through them.
    static const ShopTile* OtherOwnedWeapon(const LevelScreenView& screen);
    bool                   changingWeapon() const { return _changeWeapon; }

private:
    std::optional<LevelTap> InGame(const LevelView& level);
    std::optional<LevelTap> InShop(const LevelScreenView& screen);
    std::optional<LevelTap> InRateUs(const LevelScreenView& screen);
    static std::optional<LevelTap> Press(const LevelScreenView& screen, const std::string& name);
    std::uint64_t NextRandom();
    float         NextUnit();
};

} // namespace app::autoplay
