#pragma once
// The arena's progression rules, worked out independently of the game's code, so that whole sessions
// can be checked against them: upgrade prices, the experience curve and weapon unlocking.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.hpp"

namespace e2e {

// Price of the upgrade bought when `bought` were bought before: 240, then +50 % per upgrade, in floats,
// truncated at the end.
inline int UpgradePrice(int bought) {
    float x = 240.0f;
    for (int i = 0; i < bought; ++i) x = x + x / 100.0f * 50.0f;
    return static_cast<int>(x);
}

// What upgrades `from` .. `from + count - 1` cost together.
inline int UpgradesCost(int from, int count) {
    int total = 0;
    for (int i = 0; i < count; ++i) total += UpgradePrice(from + i);
    return total;
}

// Kills needed for each level-up of a run: 8, 10, 14, 21, 33, ...
inline std::vector<int> LevelTargets(int levels) {
    std::vector<int> targets;
    int              target = 8;
    for (int level = 0; level < levels; ++level) {
        targets.push_back(target);
        const float additional = static_cast<float>(target * (level + 1) * 30) / 100.0f;
        target                 = static_cast<int>(std::lround(additional)) + 8;
    }
    return targets;
}

// The unlocking of the four weapons by lost runs, from the weapons' static data.
class Unlocking {
    std::vector<std::string> _order = {"Pistol", "FourBarrelShotgun", "Rifle", "SelfLoadingShotgun"};
    std::vector<int>         _needed;

public:
    int                      WeaponId = 0;
    int                      Loses    = 0;
    std::vector<std::string> Unlocked = {"Pistol"};

    Unlocking() {
        for (const std::string& name : _order) {
            const auto record = nlohmann::json::parse(engine::Resources::LoadText("StaticData/Weapons/" + name));
            _needed.push_back(record.at("NeededCountOfLoses").get<int>());
        }
    }

    bool AllUnlocked() const { return Unlocked.size() == _order.size(); }

    void EnterLobby() {
        if (AllUnlocked() || Loses != _needed[static_cast<std::size_t>(WeaponId)]) return;
        Loses    = 0;
        WeaponId = std::min(WeaponId + 1, 3);
    }

    void LoseRun() {
        if (AllUnlocked()) return;
        ++Loses;
        if (Loses == _needed[static_cast<std::size_t>(WeaponId)]) Unlocked.push_back(_order[static_cast<std::size_t>(WeaponId)]);
    }
};

} // namespace e2e
