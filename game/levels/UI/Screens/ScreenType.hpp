/*
 * Defines the screen types and converts them to and from their names at compile time or run time.
 * Parsing goes through ScreenTypeName, so both directions share one spelling.
 */
#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace LevelGame::UI::Screens {

enum class ScreenType : int { Undefined = 0, Lobby = 1, Game = 2, Win = 3, Fail = 4, Shop = 5, RateUs = 6 };

// ParseScreenType searches this list; an enumerator left out here could not be parsed even with a
// name of its own.
inline constexpr std::array<ScreenType, 7> AllScreenTypes = {ScreenType::Undefined, ScreenType::Lobby, ScreenType::Game,
                                                             ScreenType::Win,       ScreenType::Fail,  ScreenType::Shop,
                                                             ScreenType::RateUs};

constexpr std::string_view ScreenTypeName(ScreenType type) {
    switch (type) {
        case ScreenType::Undefined: return "Undefined";
        case ScreenType::Lobby: return "Lobby";
        case ScreenType::Game: return "Game";
        case ScreenType::Win: return "Win";
        case ScreenType::Fail: return "Fail";
        case ScreenType::Shop: return "Shop";
        case ScreenType::RateUs: return "RateUs";
    }
    // Reached by a value outside the enumerators, for example one cast from 9.
    return "Unknown";
}

// The match is exact and case-sensitive: "Shop" gives ScreenType::Shop, while "shop" or an empty
// name gives nullopt.
constexpr std::optional<ScreenType> ParseScreenType(std::string_view name) {
    for (ScreenType type : AllScreenTypes)
        if (ScreenTypeName(type) == name) return type;
    return std::nullopt;
}

} // namespace LevelGame::UI::Screens
