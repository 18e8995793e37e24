// Loading and checking of the level descriptions and the cluster list.
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelEnemyPrefabs.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"

namespace content::levels {

namespace {

using LevelGame::Configs::LevelsPerCluster;

class Checker {
    std::string _asset;

public:
    explicit Checker(std::string asset) : _asset(std::move(asset)) {}

    [[noreturn]] void Fail(const std::string& fault) const {
        throw LevelConfigError("Level configuration error in asset \"" + _asset + "\": " + fault);
    }

    void Point(const std::vector<float>& value, const std::string& what) const {
        if (value.size() != 3) Fail(what + " must be three numbers [x, y, z], not " + std::to_string(value.size()));
        for (float v : value)
            if (!std::isfinite(v)) Fail(what + " is not a finite point");
    }

    // `resolved`: the template the builder will place for it (an enemy's world-neutral name resolved).
    void Template(const PlacedTemplate& placed, const std::string& what, const std::string& resolved) const {
        if (!engine::Resources::HasPrefab(resolved))
            Fail(what + " names the template \"" + placed.Template + "\", which does not exist");
        Point(placed.Position, what + "'s position");
    }
};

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
    for (std::size_t e = 0; e < platform.Enemies.size(); ++e)
        check.Template(platform.Enemies[e], name + "'s enemy " + std::to_string(e),
                       ResolveEnemyTemplate(platform.Enemies[e].Template, sky, static_cast<int>(index + e)));
    for (std::size_t t = 0; t < platform.Traps.size(); ++t)
        check.Template(platform.Traps[t], name + "'s trap " + std::to_string(t), platform.Traps[t].Template);
}

template <class T>
T LoadAsset(const Checker& check, const std::string& path) {
    try {
        return engine::Resources::Load<T>(path);
    } catch (const std::exception& error) {
        check.Fail(error.what());
    }
}

// Each description once per load of the cluster list, however many clusters list it.
const LevelDescription& LoadOnce(std::map<std::string, LevelDescription>& loaded, const std::string& path) {
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    return loaded.emplace(path, LoadLevelDescription(path)).first->second;
}

void RegisterLevelPrefab(const std::string& path, const LevelDescription& level) {
    engine::Prefab prefab;
    prefab.Path  = path;
    prefab.Name  = path.substr(path.find_last_of('/') + 1);
    prefab.Build = [level](engine::Entity& root) { BuildLevel(root, level); };
    engine::Resources::RegisterPrefab(std::move(prefab));
}

} // namespace

void RegisterLevelTemplates() { RegisterLevelEnemies(); }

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

LevelGame::Configs::LevelConfigs LoadLevelConfigs(const std::string& path) {
    const Checker check(path);
    const auto description = LoadAsset<LevelConfigsDescription>(check, path);

    LevelGame::Configs::LevelConfigs configs;
    std::map<std::string, LevelDescription> loaded;
    std::set<LevelModes> seen;
    for (const ModeDescription& modeEntry : description.LevelsModes) {
        const auto mode = ParseLevelModes(modeEntry.Mode);
        if (!mode) check.Fail("\"" + modeEntry.Mode + "\" is no world");
        const std::string modeName = "world " + modeEntry.Mode;
        if (!seen.insert(*mode).second) check.Fail(modeName + " is listed twice");
        if (modeEntry.LevelClusters.empty()) check.Fail(modeName + " has no clusters");

        LevelGame::Configs::LevelMode levelMode{*mode, {}};
        for (std::size_t c = 0; c < modeEntry.LevelClusters.size(); ++c) {
            const auto& levels = modeEntry.LevelClusters[c].LevelConfigs;
            if (static_cast<int>(levels.size()) < LevelsPerCluster)
                check.Fail("cluster " + std::to_string(c) + " of " + modeName + " has " + std::to_string(levels.size()) +
                           " levels; a cluster needs at least " + std::to_string(LevelsPerCluster));
            LevelGame::Configs::LevelClusters cluster;
            for (const std::string& levelPath : levels) {
                const LevelDescription& level = LoadOnce(loaded, levelPath);
                RegisterLevelPrefab(levelPath, level);
                cluster.LevelConfigs.push_back(
                    {levelPath, level.LevelReward, *LevelGame::Configs::ParseSkyBoxes(level.SkyBox)});
            }
            levelMode.LevelClusters.push_back(std::move(cluster));
        }
        configs.LevelsModes.push_back(std::move(levelMode));
    }
    // The player may be in any world, and portals lead to any.
    for (LevelModes mode : AllLevelModes)
        if (!seen.count(mode)) check.Fail("world " + std::string(LevelModesName(mode)) + " is not listed");
    return configs;
}

} // namespace content::levels
