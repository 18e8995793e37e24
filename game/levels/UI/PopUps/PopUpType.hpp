/*
 * Names the pop-up types and turns those names back into values.
 */
#pragma once
#include <optional>
#include <string_view>

namespace LevelGame::UI::PopUps {

enum class PopUpType : int { Undefined = 0, Default = 1 };

constexpr std::string_view PopUpTypeName(PopUpType type) {
    switch (type) {
        case PopUpType::Undefined: return "Undefined";
        case PopUpType::Default: return "Default";
    }
    // Reached only by a value outside the enum, such as one cast from an int.
    return "Unknown";
}

// Matches exactly, including case; a new type must be added to this list to be parsed.
constexpr std::optional<PopUpType> ParsePopUpType(std::string_view name) {
    for (PopUpType type : {PopUpType::Undefined, PopUpType::Default})
        if (PopUpTypeName(type) == name) return type;
    return std::nullopt;
}

} // namespace LevelGame::UI::PopUps
