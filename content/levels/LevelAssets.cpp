// Loading and checking of one level description. It needs nothing of the scene, so that it can be
// exercised on its own (the level description fuzzer links only this, the resources and the JSON).
#include <cmath>
#include <set>
#include <string>

#include "content/levels/LevelAssetChecker.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelEnemyPrefabs.hpp"
#include "content/levels/Scenery.hpp"
#include "content/levels/TransitionEffect.hpp"
#include "game/levels/Bezier.hpp"
#include "game/levels/Player/JumpCurve.hpp"

namespace content::levels {

namespace {

using detail::Checker;
using detail::LoadAsset;


std::string PlatformName(std::size_t index) { return "platform " + std::to_string(index); }

using engine::Vector3;

Vector3 ToVector(const std::vector<float>& v) { return Vector3(v[0], v[1], v[2]); }

// Platforms carry trims along their long sides outside the middle of their width: paths keep to it.
constexpr float PathWidthShare = 0.3f;
constexpr float EdgeMargin     = 0.3f;  // an enemy or trap keeps this far from the edge
constexpr float BodyHeight     = 1.95f; // the runner's head above its feet, for the jump check
constexpr int   JumpSamples    = 48;

// A point on the platform's top, in the platform's own space: within its footprint by `margin`, or, with
// a share, within that share of the width either side of the middle.
bool OnTop(const PlatformDescription& platform, const std::vector<float>& point, float halfWidth, float margin) {
    const Vector3 size = ToVector(platform.Size);
    return std::abs(point[1]) < 0.01f && std::abs(point[0]) <= halfWidth && std::abs(point[2]) <= size.z / 2.0f - margin;
}

bool OnPath(const PlatformDescription& platform, const std::vector<float>& point) {
    return OnTop(platform, point, PathWidthShare * platform.Size[0], 0.5f);
}

bool Inside(const PlatformDescription& platform, const Vector3& at) {
    const Vector3 centre = ToVector(platform.Position);
    const Vector3 size   = ToVector(platform.Size);
    return std::abs(at.x - centre.x) < size.x / 2.0f - 0.05f && std::abs(at.z - centre.z) < size.z / 2.0f - 0.05f &&
           at.y < centre.y - 0.05f && at.y > centre.y - size.y;
}

bool InCorridor(const Vector3& at) {
    // The space a level may use: the scenery stands outside it.
    return std::abs(at.x) < SceneryCorridor && at.y > SceneryFloor && at.z > SceneryStart && at.z < SceneryEnd;
}

// The runner's jump from the end of each path to the start of the next must fly clear of every platform
// and stay out of the scenery, feet and head.
void CheckJumps(const Checker& check, const LevelDescription& level) {
    for (std::size_t i = 0; i + 1 < level.Platforms.size(); ++i) {
        const PlatformDescription& from = level.Platforms[i];
        const PlatformDescription& to   = level.Platforms[i + 1];
        const Vector3 c = ToVector(from.Position) + ToVector(from.Path.back());
        const Vector3 t = ToVector(to.Position) + ToVector(to.Path.front());
        const auto    p = LevelGame::Player::JumpControlPoints(c, t);
        for (int s = 0; s <= JumpSamples; ++s) {
            const Vector3 feet = LevelGame::Bezier::GetPoint(p[0], p[1], p[2], p[3], static_cast<float>(s) / JumpSamples);
            for (const Vector3& at : {feet, feet + Vector3(0.0f, BodyHeight, 0.0f)}) {
                if (!InCorridor(at))
                    check.Fail("the jump from " + PlatformName(i) + " to " + PlatformName(i + 1) +
                               " leaves the level's space and meets the scenery");
                for (std::size_t k = 0; k < level.Platforms.size(); ++k)
                    if (Inside(level.Platforms[k], at))
                        check.Fail("the jump from " + PlatformName(i) + " to " + PlatformName(i + 1) + " runs through " +
                                   PlatformName(k));
            }
        }
    }
}

void CheckPortals(const Checker& check, const LevelDescription& level) {
    std::set<std::string> worlds;
    const PlatformDescription& last = level.Platforms.back();
    for (std::size_t i = 0; i < level.Portals.size(); ++i) {
        const PortalDescription& portal = level.Portals[i];
        const std::string name = "portal " + std::to_string(i);
        if (!ParseLevelModes(portal.Mode)) check.Fail(name + " leads to \"" + portal.Mode + "\", which is no world");
        if (!worlds.insert(portal.Mode).second) check.Fail("two portals lead to the world " + portal.Mode);
        check.Point(portal.Position, name + "'s position");
        if (!OnTop(last, portal.Position, last.Size[0] / 2.0f - PortalMargin, PortalMargin))
            check.Fail(name + " does not stand on the last platform");
        if (portal.Path.empty()) check.Fail(name + " has no run points: the player could not go through it");
        for (std::size_t p = 0; p < portal.Path.size(); ++p) {
            check.Point(portal.Path[p], name + "'s run point " + std::to_string(p));
            if (!OnPath(last, portal.Path[p])) check.Fail(name + "'s run point " + std::to_string(p) + " is off the last platform's runway");
        }
    }
}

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
    for (std::size_t p = 0; p < platform.Path.size(); ++p) {
        check.Point(platform.Path[p], name + "'s path point " + std::to_string(p));
        if (!OnPath(platform, platform.Path[p]))
            check.Fail(name + "'s path point " + std::to_string(p) + " is not on the middle of its top");
    }
    const float halfWidth = platform.Size[0] / 2.0f - EdgeMargin;
    // An enemy is checked as the builder will place it: a world-neutral name as the world's template.
    for (std::size_t e = 0; e < platform.Enemies.size(); ++e) {
        PlacedTemplate placed = platform.Enemies[e];
        placed.Template       = ResolveEnemyTemplate(placed.Template, sky, static_cast<int>(index + e));
        check.Template(placed, name + "'s enemy " + std::to_string(e));
        if (!OnTop(platform, platform.Enemies[e].Position, halfWidth, EdgeMargin))
            check.Fail(name + "'s enemy " + std::to_string(e) + " does not stand on the platform");
    }
    for (std::size_t t = 0; t < platform.Traps.size(); ++t) {
        check.Template(platform.Traps[t], name + "'s trap " + std::to_string(t));
        if (!OnTop(platform, platform.Traps[t].Position, halfWidth, EdgeMargin))
            check.Fail(name + "'s trap " + std::to_string(t) + " does not stand on the platform");
    }
}

} // namespace

LevelDescription LoadLevelDescription(const std::string& path) {
    const Checker check(path);
    LevelDescription level = LoadAsset<LevelDescription>(check, path);
    const auto sky = LevelGame::Configs::ParseSkyBoxes(level.SkyBox);
    if (!sky) check.Fail("\"" + level.SkyBox + "\" is no sky");
    if (level.LevelReward <= 0) check.Fail("the reward must be positive");
    if (!level.Graffity.empty()) check.Point(level.Graffity, "the graffity point");
    if (level.Platforms.empty()) check.Fail("the level has no platforms");
    for (std::size_t i = 0; i < level.Platforms.size(); ++i)
        CheckPlatform(check, level.Platforms[i], i, i + 1 == level.Platforms.size(), *sky);
    // The player stands on the first platform from the level's start: without an enemy it would run on
    // before play began.
    if (level.Platforms.front().Enemies.empty()) check.Fail("the first platform has no enemy");
    CheckJumps(check, level);
    CheckPortals(check, level);
    return level;
}

} // namespace content::levels
