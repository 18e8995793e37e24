// A level of the level game as a designer writes it (JSON under "Levels/"): its reward and sky, and its
// platforms in play order, each with its path, its enemies and its traps. Positions are [x, y, z]; a
// platform's path points, enemies and traps are given from the centre of the platform's top surface.
#pragma once
#include <string>
#include <vector>

#include "engine/storage/Json.hpp"

namespace content::levels {

struct PlacedTemplate {
    std::string        Template; // prefab path
    std::vector<float> Position;
    float              Yaw = 0.0f; // degrees about the vertical; traps only, enemies face the platform's first point
};
ENGINE_JSON_RECORD(PlacedTemplate, Template, Position, Yaw)

struct PlatformDescription {
    std::vector<float>              Position;                  // centre of the top surface
    std::vector<float>              Size = {6.0f, 1.0f, 8.0f}; // full extents of the box
    bool                            JumpPlatfotm = false;
    std::vector<std::vector<float>> Path;                      // first: where the player stands; last: where it jumps off
    std::vector<PlacedTemplate>     Enemies;
    std::vector<PlacedTemplate>     Traps;
};
ENGINE_JSON_RECORD(PlatformDescription, Position, Size, JumpPlatfotm, Path, Enemies, Traps)

// A portal at the end of a cluster's last level, on the last platform: the world it leads to, where it
// stands and the points the player runs through it once it is chosen (from the last platform's top centre).
struct PortalDescription {
    std::string                     Mode;
    std::vector<float>              Position;
    std::vector<std::vector<float>> Path;
};
ENGINE_JSON_RECORD(PortalDescription, Mode, Position, Path)

struct LevelDescription {
    int                              LevelReward = 0;
    std::string                      SkyBox      = "Day";
    std::vector<float>               Graffity;   // optional; beyond the last platform when left out
    std::vector<PlatformDescription> Platforms;
    std::vector<PortalDescription>   Portals;    // only on a cluster's fourth level: one per world
};
ENGINE_JSON_RECORD(LevelDescription, LevelReward, SkyBox, Graffity, Platforms, Portals)

// The list of every world's clusters ("Levels/LevelConfigs"): worlds by name, levels by description path.
struct ClusterDescription {
    std::vector<std::string> LevelConfigs;
};
ENGINE_JSON_RECORD(ClusterDescription, LevelConfigs)

struct ModeDescription {
    std::string                     Mode;
    std::vector<ClusterDescription> LevelClusters;
};
ENGINE_JSON_RECORD(ModeDescription, Mode, LevelClusters)

struct LevelConfigsDescription {
    std::vector<ModeDescription> LevelsModes;
};
ENGINE_JSON_RECORD(LevelConfigsDescription, LevelsModes)

} // namespace content::levels
