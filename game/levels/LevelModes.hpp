// The four worlds of the level game. The stored record keeps the current one by name and its per-world
// lists by position in this order, so neither the names nor the order may change.
#pragma once
#include <array>
#include <optional>
#include <string_view>

enum class LevelModes : int { Default = 0, Future = 1, Past = 2, Fantasy = 3 };

inline constexpr std::array<LevelModes, 4> AllLevelModes = {LevelModes::Default, LevelModes::Future, LevelModes::Past,
                                                            LevelModes::Fantasy};

constexpr std::string_view LevelModesName(LevelModes mode) {
    switch (mode) {
        case LevelModes::Default: return "Default";
        case LevelModes::Future: return "Future";
        case LevelModes::Past: return "Past";
        case LevelModes::Fantasy: return "Fantasy";
    }
    return {};
}

// The world of a stored name; none for a name that is no world.
constexpr std::optional<LevelModes> ParseLevelModes(std::string_view name) {
    for (LevelModes mode : AllLevelModes)
        if (LevelModesName(mode) == name) return mode;
    return std::nullopt;
}

constexpr bool IsLevelMode(int value) { return value >= 0 && value < static_cast<int>(AllLevelModes.size()); }
