#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Button;
}

namespace app::autoplay {

// The level game's screen on show, as the player tells them apart.
enum class LevelScreen { None, Lobby, Game, Win, Fail, Shop, RateUs };

// One tappable control, by the name its screen gives it, with a point where the hit test finds it.
struct LevelButton {
    std::string     Name;
    engine::Vector2 TapPoint;
    bool            Interactable = false;
};

// A weapon tile of the shop as the player reads it: its price, the level it unlocks at, owned or not.
struct ShopTile {
    std::string     Id;
    int             Cost        = 0;
    int             UnlockLevel = 0;
    bool            OnlyReward  = false;
    bool            Bought      = false;
    bool            Selected    = false;
    bool            Tappable    = false;
    engine::Vector2 TapPoint;
};

// One look at the level game's interface.
struct LevelScreenView {
    LevelScreen              Screen = LevelScreen::None;
    std::vector<LevelButton> Buttons;
    std::vector<ShopTile>    Tiles;       // the catalogue in shop order, whatever screen is shown
    int                      Money       = 0;
    int                      WonLevels   = 0; // the level counter the shop unlocks by
    std::string              Equipped;        // the equipped weapon's id

    const LevelButton* Find(const std::string& name) const;
};

// Something in the level a tap can hit, projected on the screen.
struct WorldTarget {
    engine::Vector2 TapPoint;
    float           Distance = 0.0f; // from the camera, world units
};

// A living enemy of the platform the runner stands on: where its head and its body show.
struct EnemyTarget {
    std::uintptr_t             Id = 0;        // the same enemy keeps it from look to look
    float                      FromPlayer = 0.0f; // how close it has come, world units
    WorldTarget                Body;
    std::optional<WorldTarget> Head;
};

// What the player sees of the level right now.
struct LevelView {
    std::vector<EnemyTarget> Enemies; // nearest to the runner first
    std::vector<WorldTarget> Traps;   // not yet set off, nearest first
    std::vector<WorldTarget> Portals; // offered now, in the level's order
    bool                     HoldFire = false; // the weapon fires while the finger stays down
    float                    ReloadSeconds = 0.0f; // a tap sooner after a shot is not taken
};

LevelScreenView LookAtLevelScreen();
LevelView       LookAtLevel();

const char* ToString(LevelScreen screen);

} // namespace app::autoplay
