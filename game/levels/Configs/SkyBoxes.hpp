// The sky and scenery variant of a level. Scenery and sky materials are listed per value in this order.
#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace LevelGame::Configs {

enum class SkyBoxes : int { Day = 0, Sunset = 1, Night = 2, Future = 3, Past = 4, Fantasy = 5 };

inline constexpr std::array<SkyBoxes, 6> AllSkyBoxes = {SkyBoxes::Day,    SkyBoxes::Sunset, SkyBoxes::Night,
                                                        SkyBoxes::Future, SkyBoxes::Past,   SkyBoxes::Fantasy};

constexpr std::string_view SkyBoxesName(SkyBoxes sky) {
    switch (sky) {
        case SkyBoxes::Day: return "Day";
        case SkyBoxes::Sunset: return "Sunset";
        case SkyBoxes::Night: return "Night";
        case SkyBoxes::Future: return "Future";
        case SkyBoxes::Past: return "Past";
        case SkyBoxes::Fantasy: return "Fantasy";
    }
    return {};
}

constexpr std::optional<SkyBoxes> ParseSkyBoxes(std::string_view name) {
    for (SkyBoxes sky : AllSkyBoxes)
        if (SkyBoxesName(sky) == name) return sky;
    return std::nullopt;
}

} // namespace LevelGame::Configs
