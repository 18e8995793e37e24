// The names of the level enemy templates and the world-neutral names the level builder resolves. Kept
// apart from the templates themselves: the level description checker needs the names alone.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/LevelEnemyPrefabs.hpp"

namespace content::levels {

namespace {

// The templates of each world: its commons in the order the builder hands them out, then its boss.
struct WorldEnemies {
    const char*                World;
    std::array<const char*, 3> Commons;
    const char*                Boss;
};
constexpr std::array<WorldEnemies, 4> Worlds = {{
    {"Default", {"CommonDefault", "CommonDefaultSmall", "CommonDefaultHelmet"}, "BossDefault"},
    {"Future", {"CommonFuture", "CommonFutureSmall", "CommonFutureHelmet"}, "BossFuture"},
    {"Past", {"CommonPast", "CommonPastSmall", "CommonPastHelmet"}, "BossPast"},
    {"Fantasy", {"CommonFantasy", "CommonFantasySmall", "CommonFantasyHelmet"}, "BossFantasy"},
}};

const WorldEnemies& WorldOf(std::string_view world) {
    for (const WorldEnemies& entry : Worlds)
        if (world == entry.World) return entry;
    throw std::out_of_range("No enemies for the world \"" + std::string(world) + "\"");
}

} // namespace

std::string_view EnemyWorld(LevelGame::Configs::SkyBoxes sky) {
    using LevelGame::Configs::SkyBoxes;
    switch (sky) {
    case SkyBoxes::Future: return "Future";
    case SkyBoxes::Past: return "Past";
    case SkyBoxes::Fantasy: return "Fantasy";
    case SkyBoxes::Day:
    case SkyBoxes::Sunset:
    case SkyBoxes::Night: break;
    }
    return "Default";
}

std::vector<std::string> CommonEnemyPaths(std::string_view world) {
    std::vector<std::string> paths;
    for (const char* common : WorldOf(world).Commons) paths.push_back(std::string(LevelEnemiesPrefix) + common);
    return paths;
}

std::string BossEnemyPath(std::string_view world) { return std::string(LevelEnemiesPrefix) + WorldOf(world).Boss; }

std::string ResolveEnemyTemplate(const std::string& name, LevelGame::Configs::SkyBoxes sky, int index) {
    if (name == AnyBossEnemyPath) return BossEnemyPath(EnemyWorld(sky));
    if (name != AnyCommonEnemyPath && name != StandInEnemyPath) return name;
    const std::vector<std::string> commons = CommonEnemyPaths(EnemyWorld(sky));
    const auto                     at      = static_cast<std::size_t>(index < 0 ? -index : index) % commons.size();
    return commons[at];
}

} // namespace content::levels
