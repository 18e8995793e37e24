/*
 * Decides what the level player taps next, from a view of the screen and a little memory of its
 * own. ChooseTap branches by screen, and each branch returns at most one tap, so buying a weapon
 * or rating takes several looks. ScreenChanged has to be told of each new screen, as it drops the
 * old plans and counts the losses that lead to a weapon change. That wish is carried as a flag
 * from the fail screen through the lobby into the shop.
 */
#include "app/LevelAutoplayPolicy.hpp"

namespace app::autoplay {

LevelAutoplayPolicy::LevelAutoplayPolicy(std::uint64_t seed, LevelPlaySettings settings)
    : _settings(settings), _state(seed ^ 0xBB67AE8584CAA73Bull) {}

// The state itself only advances by a fixed step; the mixing works on a copy. Unsigned overflow
// wraps by definition, so a seed gives the same sequence everywhere.
std::uint64_t LevelAutoplayPolicy::NextRandom() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z               = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z               = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 24 bits fit a float exactly, so the result stays below 1: a chance of 1 always passes
// and a chance of 0 never does.
float LevelAutoplayPolicy::NextUnit() { return static_cast<float>(NextRandom() >> 40) / static_cast<float>(1ull << 24); }

void LevelAutoplayPolicy::ScreenChanged(LevelScreen now) {
    _stars.reset();
    _starTapped = false;
    _shopTaps   = 0;
    if (now != LevelScreen::Game) _portalChoice.reset();
    if (now == LevelScreen::Win) _lossesInARow = 0;
    // The count rises only on the fail screen, since the left test stops the expression elsewhere.
    // With the default of 3, the third loss sets the flag and starts the count again.
    if (now == LevelScreen::Fail && ++_lossesInARow >= _settings.LossesBeforeWeaponChange) {
        _lossesInARow = 0;
        _changeWeapon = true;
    }
}

const ShopTile* LevelAutoplayPolicy::OtherOwnedWeapon(const LevelScreenView& screen) {
    const auto& tiles    = screen.Tiles;
    std::size_t equipped = tiles.size();
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].Id == screen.Equipped) equipped = i;
    if (equipped == tiles.size()) return nullptr;
    for (std::size_t step = 1; step < tiles.size(); ++step) {
        // Adding the size first keeps the unsigned index from going below zero: with 4 tiles and
        // the first equipped, step 1 gives (0 + 4 - 1) % 4 = 3, the last tile.
        const ShopTile& tile = tiles[(equipped + tiles.size() - step) % tiles.size()];
        if (tile.Bought) return &tile;
    }
    return nullptr;
}

const ShopTile* LevelAutoplayPolicy::AffordableWeapon(const LevelScreenView& screen) {
    for (const ShopTile& tile : screen.Tiles)
        if (!tile.Bought && !tile.OnlyReward && tile.UnlockLevel <= screen.WonLevels && tile.Cost <= screen.Money) return &tile;
    return nullptr;
}

std::optional<LevelTap> LevelAutoplayPolicy::Press(const LevelScreenView& screen, const std::string& name) {
    const LevelButton* button = screen.Find(name);
    if (!button || !button->Interactable) return std::nullopt;
    return LevelTap{button->TapPoint, name};
}

std::optional<LevelTap> LevelAutoplayPolicy::ChooseTap(const LevelScreenView& screen, const LevelView& level) {
    switch (screen.Screen) {
    case LevelScreen::Lobby:
        // With no other weapon to change to, the wish is dropped, or it would send the player to
        // the shop in vain.
        if (_changeWeapon && !OtherOwnedWeapon(screen)) _changeWeapon = false;
        return Press(screen, AffordableWeapon(screen) || _changeWeapon ? "ShopButton" : "PlayButton");
    case LevelScreen::Game: return InGame(level);
    case LevelScreen::Win: return Press(screen, "NextButton");
    case LevelScreen::Fail: return Press(screen, "TryAgainButton");
    case LevelScreen::Shop: return InShop(screen);
    case LevelScreen::RateUs: return InRateUs(screen);
    case LevelScreen::None: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<LevelTap> LevelAutoplayPolicy::InGame(const LevelView& level) {
    if (!level.Portals.empty()) {
        if (!_portalChoice) _portalChoice = static_cast<int>(NextRandom() % level.Portals.size());
        // The number of portals can differ from when the choice was drawn, so it is wrapped again:
        // choice 2 with 2 portals left becomes index 0.
        const auto index = static_cast<std::size_t>(*_portalChoice) % level.Portals.size();
        return LevelTap{level.Portals[index].TapPoint, "portal " + std::to_string(index + 1)};
    }
    if (level.Enemies.empty()) return std::nullopt; // nothing to shoot while running on
    // A trap is worth a shot when a crowd stands by it, and now and then anyway.
    if (!level.Traps.empty() && (level.Enemies.size() >= static_cast<std::size_t>(_settings.CrowdForTrap) || NextUnit() < _settings.TrapChance))
        return LevelTap{level.Traps.front().TapPoint, "trap"};
    // A person keeps at one enemy rather than flicking between two at about the same distance.
    const EnemyTarget* target = &level.Enemies.front();
    // The first enemy listed is the default. If it is 10 units away and the slack is 3, the enemy
    // already in focus keeps the aim at 12.5 but loses it at 13.
    for (const EnemyTarget& e : level.Enemies)
        if (e.Id == _focus && e.FromPlayer < target->FromPlayer + _settings.FocusSlack) target = &e;
    _focus = target->Id;
    if (target->Head && NextUnit() < _settings.HeadChance) return LevelTap{target->Head->TapPoint, "head", level.HoldFire};
    return LevelTap{target->Body.TapPoint, "body", level.HoldFire};
}

std::optional<LevelTap> LevelAutoplayPolicy::InShop(const LevelScreenView& screen) {
    const ShopTile* wanted = AffordableWeapon(screen);
    if (!wanted && _changeWeapon) {
        // Tapping an owned weapon equips it at once.
        const ShopTile* other = OtherOwnedWeapon(screen);
        // Cleared even when the tile cannot be tapped, so the shop is closed instead of trying
        // again.
        _changeWeapon         = false;
        if (other && other->Tappable) return LevelTap{other->TapPoint, "weapon " + other->Id};
    }
    if (wanted) _changeWeapon = false; // a new weapon is a change too
    // Only looks with a weapon to buy are counted; by default the ninth one closes the shop.
    if (!wanted || ++_shopTaps > _settings.MaxShopTaps) return Press(screen, "CloseShopButton");
    // Selecting and buying are separate taps: the buy button is pressed on a later look, once the
    // tile shows as selected.
    if (!wanted->Selected) {
        if (!wanted->Tappable) return Press(screen, "CloseShopButton");
        return LevelTap{wanted->TapPoint, "weapon " + wanted->Id};
    }
    if (auto buy = Press(screen, "BuyWeaponButton")) return buy;
    return Press(screen, "CloseShopButton");
}

std::optional<LevelTap> LevelAutoplayPolicy::InRateUs(const LevelScreenView& screen) {
    // Drawn from 0 to 5 and kept until the screen changes, so the star tap and the later rate tap
    // belong to one decision.
    if (!_stars) _stars = static_cast<int>(NextRandom() % 6);
    if (*_stars == 0) return Press(screen, "NoThanksButton");
    if (!_starTapped) {
        const std::string star = "Star" + std::to_string(*_stars);
        if (auto tap = Press(screen, star)) {
            _starTapped = true;
            return tap;
        }
        return Press(screen, "NoThanksButton");
    }
    return Press(screen, "RateButton");
}

} // namespace app::autoplay
