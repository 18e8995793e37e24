// Loading and checking of one level description. It needs nothing of the scene, so that it can be
// exercised on its own (the level description fuzzer links only this, the resources and the JSON).
#include <string>

#include "content/levels/LevelAssetChecker.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelEnemyPrefabs.hpp"

namespace content::levels {

namespace {

using detail::Checker;
using detail::LoadAsset;

std::string PlatformName(std::size_t index) { return "platform " + std::to_string(index); }

void CheckPlatform(const Checker& check, const PlatformDescription& platform, std::size_t index, bool last,
                   LevelGame::Configs::SkyBoxes sky) {
    const std::string name = PlatformName(index);
    check.Point(platform.Position, name + "'s position");
    check.Point(platform.Size, name + "'s size");
    for (float extent : platform.Size)
        if (extent <= 0.0f) check.Fail(name + "'s size must be positive");
    if (platform.Path.empty()) check.Fail(name + " has no path: every platform needs at least the point the player stands on");
    // The portals extend the last path at a cluster's end; further points would be run after the win.
    if (last && platform.Path.size() > 1)
        check.Fail("the last platform (" + name + ")'s path has " + std::to_string(platform.Path.size()) +
                   " points; it must have exactly one");
    // The player leaves a cleared platform by running to its next point: a single point is a dead end.
    if (!last && platform.Path.size() < 2)
        check.Fail(name + "'s path has one point; every platform but the last needs at least two");
    for (std::size_t p = 0; p < platform.Path.size(); ++p)
        check.Point(platform.Path[p], name + "'s path point " + std::to_string(p));
    // An enemy is checked as the builder will place it: a world-neutral name as the world's template.
    for (std::size_t e = 0; e < platform.Enemies.size(); ++e) {
        PlacedTemplate placed = platform.Enemies[e];
        placed.Template       = ResolveEnemyTemplate(placed.Template, sky, static_cast<int>(index + e));
        check.Template(placed, name + "'s enemy " + std::to_string(e));
    }
    for (std::size_t t = 0; t < platform.Traps.size(); ++t)
        check.Template(platform.Traps[t], name + "'s trap " + std::to_string(t));
}

} // namespace

LevelDescription LoadLevelDescription(const std::string& path) {
    const Checker check(path);
    LevelDescription level = LoadAsset<LevelDescription>(check, path);
    const auto sky = LevelGame::Configs::ParseSkyBoxes(level.SkyBox);
    if (!sky) check.Fail("\"" + level.SkyBox + "\" is no sky");
    if (level.LevelReward < 0) check.Fail("the reward may not be negative");
    if (!level.Graffity.empty()) check.Point(level.Graffity, "the graffity point");
    if (level.Platforms.empty()) check.Fail("the level has no platforms");
    for (std::size_t i = 0; i < level.Platforms.size(); ++i)
        CheckPlatform(check, level.Platforms[i], i, i + 1 == level.Platforms.size(), *sky);
    return level;
}

} // namespace content::levels
